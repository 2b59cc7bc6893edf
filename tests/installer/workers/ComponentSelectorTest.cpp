#include "installer/filters/ComponentSelector.h"
#include "core/statistics/StatisticsFields.h"
#include "installer/graph/Selection.h"
#include "tests/installer/workers/EngineRequests.h"
#include "tests/installer/workers/WorkerThread.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using InstallClient::ComponentSelector;
using InstallClient::Index;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;

namespace {

QString Dep(const QString& id, const QString& type, const QString& visible = "false")
{
    return ComponentFolders::Dependency(id, "[1.0]", type, visible);
}

QString Deps(const QStringList& entries)
{
    return ComponentFolders::Dependencies(entries);
}

Index IndexOf(const QString& id)
{
    return Index{id, Core::Version("1.0"), QString()};
}

struct DeselectionTried
{
    Index component;
    QList<Index> required;
    QList<Index> recommendedAndOptional;
};

// The selector on its own thread, driven by the engine's request signals; its answers are counted on the
// test's thread.
class ComponentSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComponentSelector* selector = worker.Get();
        QObject::connect(&requests, &TestSupport::EngineRequests::RequestComponentSelection, selector,
                         &ComponentSelector::Select);
        QObject::connect(&requests, &TestSupport::EngineRequests::RequestAllComponentsSelection, selector,
                         &ComponentSelector::SelectAll);
        QObject::connect(&requests, &TestSupport::EngineRequests::RequestComponentDeselection, selector,
                         &ComponentSelector::Deselect);
        QObject::connect(&requests, &TestSupport::EngineRequests::TryComponentDeselection, selector,
                         &ComponentSelector::TryToDeselect);
        QObject::connect(selector, &ComponentSelector::ComponentsSelectionChanged, &requests,
                         [this] { ++selectionChanged; });
        QObject::connect(selector, &ComponentSelector::ComponentsDeselectionTried, &requests,
                         [this](Index component, QList<Index> required, QList<Index> others) {
                             tried.push_back({component, required, others});
                         });
        Core::Stat::RegField({"defaultSelection", "1"});
    }

    ComponentNode* Node(const QString& id) { return product.Node(id); }
    bool Selected(const QString& id) { return Node(id)->selectionState == ComponentData::Selected; }
    QStringList SelectedIds()
    {
        QStringList ids;
        product.pool.ForEach([&ids](ComponentNode* node) {
            if (node->selectionState == ComponentData::Selected) {
                ids.append(node->GetManifest()->GetId());
            }
        });
        return ids;
    }
    QString DefaultSelectionField() { return Core::Stat::FieldsSnapshot().value("defaultSelection"); }
    void Select(const QString& id, const QList<Index>& parents = {})
    {
        Q_EMIT requests.RequestComponentSelection(&product.graph, IndexOf(id), parents);
        worker.Drain();
    }
    bool SelectByList(const QStringList& ids, QList<QString>& notSelected, bool deselectRoot = true,
                      bool skip = false)
    {
        return worker.Get()->SelectByList(&product.graph, ids, notSelected, deselectRoot, skip);
    }

    TestSupport::ProductGraphFixture product;
    TestSupport::EngineRequests requests;
    TestSupport::WorkerThread<ComponentSelector> worker;
    int selectionChanged = 0;
    std::vector<DeselectionTried> tried;
};

TEST_F(ComponentSelectorTest, OnlyConfirmedParentsAreSelectedUnlessTheComponentHasASingleParent)
{
    ComponentNode* root = product.AddProduct(
        "product", Deps({Dep("suite", "optional", "true"), Dep("tools", "optional", "true"),
                         Dep("extras", "optional", "true")}));
    product.Add("suite", "1.0", Deps({Dep("shared", "optional", "true")}));
    product.Add("tools", "1.0", Deps({Dep("shared", "optional", "true")}));
    product.Add("extras", "1.0", Deps({Dep("plugin", "optional", "true")}));
    product.Add("shared");
    product.Add("plugin");
    product.Build(root);

    Select("shared", {IndexOf("tools")});
    EXPECT_EQ(SelectedIds(), (QStringList{"product", "shared", "tools"}));
    Select("plugin", {IndexOf("tools")});
    EXPECT_EQ(SelectedIds(), (QStringList{"extras", "plugin", "product", "shared", "tools"}))
        << "a single parent is selected whatever the list says";
    EXPECT_EQ(selectionChanged, 2);
    EXPECT_EQ(DefaultSelectionField(), "0");
}

TEST_F(ComponentSelectorTest, SelectingWhatIsSelectedStillReportsAnExplicitSelection)
{
    ComponentNode* root = product.AddProduct("product", Deps({Dep("app", "required")}));
    product.Add("app");
    product.Build(root);
    InstallClient::SelectNode(&product.graph, root, false);

    LogCapture log;
    Select("app");
    EXPECT_EQ(SelectedIds(), (QStringList{"app", "product"}));
    EXPECT_EQ(selectionChanged, 1);
    EXPECT_EQ(DefaultSelectionField(), "0");
    EXPECT_TRUE(log.Contains("Requested selection of component node 'app,v=1.0'."));
}

TEST_F(ComponentSelectorTest, AnExclusiveMemberChosenByTheUserWinsOverTheOneItsParentPrefers)
{
    ComponentNode* root = product.AddProduct("product", Deps({Dep("compilers", "optional", "true")}));
    product.Add("compilers", "1.0", Deps({Dep("gcc", "optional", "true"), Dep("clang", "recommended")}));
    product.Add("gcc", "1.0", R"("mutuallyExclusiveGroup":"compiler")");
    product.Add("clang", "1.0", R"("mutuallyExclusiveGroup":"compiler")");
    product.Build(root);

    Select("gcc");
    EXPECT_EQ(SelectedIds(), (QStringList{"compilers", "gcc", "product"}));
    EXPECT_EQ(selectionChanged, 1);
}

TEST_F(ComponentSelectorTest, RequestsForUnknownComponentsOrBrokenGraphsAreLoggedAndGetNoAnswer)
{
    ComponentNode* root = product.AddProduct("product", Deps({Dep("app", "required")}));
    product.Add("app");
    product.Build(root);
    InstallClient::ComponentGraph noRoot;
    noRoot.pool = &product.pool;

    LogCapture log;
    Select("missing");
    Q_EMIT requests.RequestComponentSelection(&noRoot, IndexOf("app"), {});
    Q_EMIT requests.RequestComponentSelection(nullptr, IndexOf("app"), {});
    Q_EMIT requests.RequestComponentDeselection(&product.graph, IndexOf("missing"));
    Q_EMIT requests.RequestAllComponentsSelection(nullptr, false);
    worker.Drain();

    EXPECT_EQ(selectionChanged, 0);
    EXPECT_TRUE(SelectedIds().isEmpty());
    EXPECT_EQ(DefaultSelectionField(), "1");
    EXPECT_EQ(log.Messages().filter("Failed to find component node 'missing,v=1.0' in nodes pool.").size(),
              2);
    EXPECT_EQ(
        log.Messages().filter("Can't select component node 'app,v=1.0', because graph is broken.").size(), 2);
    EXPECT_TRUE(log.Contains("Can't select all component nodes, because graph is broken."));
}

TEST_F(ComponentSelectorTest, SelectAllSelectsVisibleOptionsTooAndAnswersUnlessInSyncMode)
{
    ComponentNode* root = product.AddProduct(
        "product",
        Deps({Dep("app", "required"), Dep("docs", "optional", "true"), Dep("samples", "recommended")}));
    product.Add("app", "1.0", Deps({Dep("plugin", "optional", "true")}));
    product.Add("docs");
    product.Add("samples");
    product.Add("plugin");
    product.Build(root);

    worker.Get()->SelectAll(&product.graph, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(SelectedIds(), (QStringList{"app", "docs", "plugin", "product", "samples"}));
    EXPECT_EQ(selectionChanged, 0);

    Q_EMIT requests.RequestAllComponentsSelection(&product.graph, false);
    worker.Drain();
    EXPECT_EQ(selectionChanged, 1);
}

// Thirty layers of two components, each depending on both of the next layer: about a billion paths lead
// from the product to the last layer, so any walk that follows each path on its own never ends.
class LayeredProduct : public TestSupport::ProductGraphFixture
{
public:
    static constexpr int Layers = 30;

    LayeredProduct()
    {
        ComponentNode* root = AddProduct(
            "product", Deps({Dep(Name(0, 0), "optional", "true"), Dep(Name(0, 1), "optional", "true")}));
        for (int layer = 0; layer < Layers; ++layer) {
            const QString members = layer + 1 < Layers ? Deps({Dep(Name(layer + 1, 0), "optional", "true"),
                                                               Dep(Name(layer + 1, 1), "optional", "true")})
                                                       : QString();
            Add(Name(layer, 0), "1.0", members);
            Add(Name(layer, 1), "1.0", members);
        }
        Build(root);
    }

    static QString Name(int layer, int column) { return QStringLiteral("c%1-%2").arg(layer).arg(column); }
};

TEST(ComponentSelectorWalks, SharedComponentsAreWalkedOnceHoweverManyPathsLeadToThem)
{
    LayeredProduct product;
    ComponentSelector selector;
    QList<QString> notSelected;
    const QString deepest = LayeredProduct::Name(LayeredProduct::Layers - 1, 0);
    ASSERT_TRUE(selector.SelectByList(&product.graph, {deepest}, notSelected));
    int selected = 0;
    product.pool.ForEach([&selected](ComponentNode* node) { selected += node->selectionState; });
    EXPECT_EQ(selected, 2 * LayeredProduct::Layers) << "the product, the component and all its ancestors";

    InstallClient::DeselectNode(&product.graph, product.graph.root, nullptr);
    selector.SelectAll(&product.graph, true);
    selected = 0;
    product.pool.ForEach([&selected](ComponentNode* node) { selected += node->selectionState; });
    EXPECT_EQ(selected, 2 * LayeredProduct::Layers + 1);
}

TEST_F(ComponentSelectorTest, SelectByListReportsMissingIdsAndLeavesTheProductAlone)
{
    ComponentNode* root = product.AddProduct(
        "product", Deps({Dep("app", "optional", "true"), Dep("docs", "optional", "true")}));
    product.Add("app");
    product.Add("app", "2.0");
    product.Add("docs");
    product.Build(root);

    LogCapture log;
    QList<QString> notSelected;
    EXPECT_FALSE(SelectByList({"app", "ghost", "docs", "phantom"}, notSelected));
    EXPECT_EQ(notSelected, (QList<QString>{"ghost", "phantom"}));
    EXPECT_TRUE(log.Contains("Failed to find component node with id: 'ghost' in nodes pool."));
    EXPECT_TRUE(log.Contains("Requested selection of component nodes with ids: 'app,ghost,docs,phantom'."));
    EXPECT_EQ(product.Node("app", "2.0")->selectionState, ComponentData::Selected) << "the newest version";
    EXPECT_TRUE(Selected("docs"));
    EXPECT_FALSE(Selected("app")) << "1.0";
    EXPECT_FALSE(Selected("product"));
    EXPECT_EQ(selectionChanged, 0);
    EXPECT_EQ(DefaultSelectionField(), "1") << "the callers write the statistics";
}

TEST_F(ComponentSelectorTest, SelectByListReplacesOrExtendsTheSelectionAndSelectsParentsUnlessSkipping)
{
    ComponentNode* root =
        product.AddProduct("product", Deps({Dep("app", "optional", "true"), Dep("docs", "optional", "true"),
                                            Dep("tools", "optional", "true")}));
    product.Add("app", "1.0", Deps({Dep("plugin", "optional", "true"), Dep("help", "recommended", "true")}));
    product.Add("docs");
    product.Add("tools", "1.0", Deps({Dep("plugin", "optional", "true")}));
    product.Add("plugin");
    product.Add("help");
    product.Build(root);
    struct Case
    {
        QStringList before;
        QStringList ids;
        bool deselectRoot;
        bool skip;
        QStringList selected;
    } cases[] = {
        // Parents are selected as the user would confirm them: their visible recommendations are left.
        {{"docs"}, {"plugin"}, true, false, {"app", "plugin", "product", "tools"}},
        {{"docs"}, {"plugin"}, false, false, {"app", "docs", "plugin", "product", "tools"}},
        {{"docs"}, {"plugin"}, true, true, {"plugin", "product"}},
        {{"docs"}, {"app"}, true, true, {"app", "product"}},
        {{"docs"}, {"app"}, true, false, {"app", "help", "product"}},
        {{"docs"}, {}, true, false, {"docs", "product"}},
    };
    for (const Case& testCase : cases) {
        // Skipping parents can leave components selected below unselected ones, out of the root's reach.
        product.pool.ForEach([](ComponentNode* node) { node->selectionState = ComponentData::NotSelected; });
        QList<QString> notSelected;
        ASSERT_TRUE(SelectByList(testCase.before, notSelected));
        EXPECT_TRUE(SelectByList(testCase.ids, notSelected, testCase.deselectRoot, testCase.skip));
        EXPECT_EQ(SelectedIds(), testCase.selected)
            << testCase.ids.join(",").toStdString() << " " << testCase.deselectRoot << testCase.skip;
        EXPECT_TRUE(notSelected.isEmpty());
    }
}

TEST_F(ComponentSelectorTest, TryToDeselectListsSelectedVisibleDependentsAndChangesNothing)
{
    ComponentNode* root = product.AddProduct(
        "product", Deps({Dep("ide", "optional", "true"), Dep("cli", "optional", "true"),
                         Dep("hidden", "recommended", "false"), Dep("lib", "optional", "true")}));
    product.Add("ide", "1.0", Deps({Dep("debugger", "required", "true"), Dep("lib", "optional", "true")}));
    product.Add("cli", "1.0", Deps({Dep("debugger", "optional", "true")}));
    product.Add("hidden", "1.0", Deps({Dep("debugger", "required")}));
    product.Add("debugger", "1.0", Deps({Dep("lib", "required", "true")}));
    product.Add("lib");
    product.Build(root);
    worker.Get()->SelectAll(&product.graph, true);
    const QStringList all = SelectedIds();

    Q_EMIT requests.TryComponentDeselection(&product.graph, IndexOf("lib"), {});
    Q_EMIT requests.TryComponentDeselection(&product.graph, IndexOf("lib"), {IndexOf("ide")});
    worker.Drain();

    ASSERT_EQ(tried.size(), 2u);
    EXPECT_EQ(tried[0].component, IndexOf("lib"));
    // "ide" reaches "lib" optionally itself and requires it through "debugger": required wins. "hidden" is
    // not visible and the product does not count.
    EXPECT_EQ(tried[0].required, (QList<Index>{IndexOf("debugger"), IndexOf("ide")}));
    EXPECT_EQ(tried[0].recommendedAndOptional, (QList<Index>{IndexOf("cli")}));
    EXPECT_EQ(tried[1].required, (QList<Index>{IndexOf("debugger")}));
    EXPECT_EQ(tried[1].recommendedAndOptional, (QList<Index>{IndexOf("cli")}));
    EXPECT_EQ(selectionChanged, 0);
    EXPECT_EQ(SelectedIds(), all);
}

TEST_F(ComponentSelectorTest, TryToDeselectDeselectsAtOnceWhenOnlyTheProductOrIgnoredParentsDependOnIt)
{
    ComponentNode* root = product.AddProduct(
        "product", Deps({Dep("app", "required", "true"), Dep("docs", "optional", "true")}));
    product.Add("app", "1.0", Deps({Dep("docs", "optional", "true")}));
    product.Add("docs");
    product.Build(root);
    worker.Get()->SelectAll(&product.graph, true);

    LogCapture log;
    Q_EMIT requests.TryComponentDeselection(&product.graph, IndexOf("docs"), {IndexOf("app")});
    Q_EMIT requests.TryComponentDeselection(&product.graph, IndexOf("ghost"), {});
    worker.Drain();

    EXPECT_TRUE(tried.empty());
    EXPECT_EQ(SelectedIds(), (QStringList{"app", "product"}));
    EXPECT_EQ(selectionChanged, 1) << "the unknown component gets no answer";
    EXPECT_TRUE(log.Contains("Requested deselection of component node 'docs,v=1.0'."));
    EXPECT_TRUE(log.Contains("Failed to find component node 'ghost,v=1.0' in nodes pool."));
    EXPECT_EQ(DefaultSelectionField(), "0");
}

TEST_F(ComponentSelectorTest, EveryRequestThatFindsItsComponentIsAnsweredOnce)
{
    ComponentNode* root = product.AddProduct(
        "product", Deps({Dep("app", "optional", "true"), Dep("docs", "optional", "true")}));
    product.Add("app");
    product.Add("docs");
    product.Build(root);

    for (int round = 0; round < 5; ++round) {
        Q_EMIT requests.RequestComponentSelection(&product.graph, IndexOf("app"), {});
        Q_EMIT requests.RequestComponentSelection(&product.graph, IndexOf("docs"), {});
        Q_EMIT requests.RequestComponentDeselection(&product.graph, IndexOf("app"));
        Q_EMIT requests.RequestAllComponentsSelection(&product.graph, false);
        Q_EMIT requests.TryComponentDeselection(&product.graph, IndexOf("docs"), {});
    }
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return selectionChanged >= 25; }));
    worker.Drain();
    EXPECT_EQ(selectionChanged, 25);
    EXPECT_EQ(SelectedIds(), (QStringList{"app", "product"}));
}

} // namespace
