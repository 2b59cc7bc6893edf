/*
 * Checks the searcher that looks up a component in the installation graph and reports whether it
 * is there, enabled, installed and selected. SetUp builds a small graph with several nodes that
 * share the id "tool", so version and language decide which one answers. Tests then change node
 * states and read the variables through the manager, or build further searchers with Make and call
 * Execute directly. Values read through the manager are kept until ResetValues, while a direct
 * Execute looks at the graph as it is.
 */
#include "core/metavariables/UnifiedPackageGraphSearcher.h"
#include "core/installclient/ComponentGraph.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/ComponentFolders.h"
#include "tests/support/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::MetaVariables;
using InstallClient::ComponentData;
using InstallClient::ComponentGraph;
using InstallClient::ComponentNode;
using TestSupport::LogCapture;

namespace {

// root -> core -> tool 2.1 (no language); root -> tool 2.1 en-us; root -> old tool 1.0
class UnifiedPackageGraphSearcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComponentNode* root = Package("root", R"({"id":"product","version":"1.0","type":"product"})");
        ComponentNode* core = Package("core", R"({"id":"core","version":"1.0","type":"component"})");
        tool = Package("tool", R"({"id":"tool","version":"2.1","type":"component"})");
        ComponentNode* english =
            Package("english", R"({"id":"tool","version":"2.1","type":"component","language":"en-us"})");
        ComponentNode* old = Package("old", R"({"id":"tool","version":"1.0","type":"component"})");
        // Marks the English node apart from the other 2.1 node: x_IsInstalled is true only when
        // the search reaches this one.
        english->installState = ComponentData::Installed;
        graph.root = root;
        // The 1.0 tool is linked first but lies outside [2.0,3.0), so a search that stopped at the
        // first matching id would pick the wrong node.
        Link(root, old);
        Link(root, core);
        Link(root, english);
        Link(core, tool);
        // A second path to the same node and an edge back to the root: the walk neither repeats nor hangs.
        Link(english, tool);
        Link(tool, root);
        environment->AddSearcher(Make("tool", "", &graph));
    }

    ComponentNode* Package(const QString& folder, const char* json)
    {
        // The vector owns the nodes through unique_ptr. When it grows, the pointers move but the
        // nodes stay where they are, so the raw pointers returned earlier remain valid.
        nodes.push_back(folders.LoadNode(folder, json));
        return nodes.back().get();
    }
    static void Link(ComponentNode* parent, ComponentNode* child)
    {
        TestSupport::ComponentFolders::Link(parent, child);
    }

    // The id names the variables; the component looked up is always "tool" in [2.0,3.0). With id
    // "x" the answers are therefore x, x_IsEnabled and so on.
    std::shared_ptr<UnifiedPackageGraphSearcher> Make(const QString& id, const QString& language,
                                                      ComponentGraph* g)
    {
        return std::make_shared<UnifiedPackageGraphSearcher>(environment.get(), QStringList{id}, "tool",
                                                             Core::VersionRange("[2.0,3.0)"), language, g);
    }

    // Has to be declared before folders, whose initializer reads its path; members are initialized
    // in order of declaration.
    QTemporaryDir scratch;
    TestSupport::ComponentFolders folders{scratch.path()};
    std::vector<std::unique_ptr<ComponentNode>> nodes;
    ComponentGraph graph;
    ComponentNode* tool = nullptr;
    std::shared_ptr<MetaVariablesManager> environment = std::make_shared<MetaVariablesManager>();
};

TEST_F(UnifiedPackageGraphSearcherTest, TheMatchingNodeAnswersItsStates)
{
    // Disabling affects tool_IsEnabled alone: the node still exists, so the plain variable stays
    // true.
    tool->SetDisabled(ComponentData::DisabledByPrerequisite, "failed", "a prerequisite failed");
    EXPECT_EQ(environment->GetValue("tool", false), QVariant(true));
    EXPECT_EQ(environment->GetValue("tool_IsEnabled", false), QVariant(false));
    EXPECT_EQ(environment->GetValue("tool_IsInstalled", false), QVariant(false));
    EXPECT_EQ(environment->GetValue("tool_IsSelected", false), QVariant(false));

    tool->selectionState = ComponentData::Selected;
    // Still false although the node is now selected, because the earlier answer is kept. After
    // ResetValues the node is examined again.
    EXPECT_EQ(environment->GetValue("tool_IsSelected", false), QVariant(false));
    environment->ResetValues();
    EXPECT_EQ(environment->GetValue("tool_IsSelected", false), QVariant(true));
}

TEST_F(UnifiedPackageGraphSearcherTest, LanguagesMustBeEqualAndMissingGraphsAnswerFalse)
{
    const struct
    {
        QString language;
        ComponentGraph* graph;
        QString warning;
    } cases[] = {
        {"en-us", &graph, ""},
        {"de-de", &graph, "<MetaVariablesManager> Component named 'tool' is not found!"},
        {"", nullptr,
         "<MetaVariablesManager> Can't execute UnifiedPackageGraphSearcher, because pointer to graph is "
         "nullptr."},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto answer = Make("x", c.language, c.graph)->Execute("x_IsInstalled");
        // The expected value follows from the warning column: no warning means the installed
        // English node was found, so true; either warning means false.
        EXPECT_EQ(answer.value("x_IsInstalled"), QVariant(c.warning.isEmpty())) << c.language.toStdString();
        if (!c.warning.isEmpty()) {
            EXPECT_TRUE(log.Contains(c.warning)) << log.Messages().join('\n').toStdString();
        }
    }
    // A graph without a root is a separate case from a null graph pointer and has its own message.
    ComponentGraph empty;
    LogCapture log;
    EXPECT_EQ(Make("x", "", &empty)->Execute("x").value("x"), QVariant(false));
    EXPECT_TRUE(log.Contains("pointer to graph root is nullptr."));
}

TEST_F(UnifiedPackageGraphSearcherTest, EveryIdDeclaresFourRefreshableVariables)
{
    const auto searcher = std::make_shared<UnifiedPackageGraphSearcher>(
        environment.get(), QStringList{"a", "b"}, "tool", Core::VersionRange(), "", &graph);
    // Two ids give eight names: for each id the plain name first, then its three suffixed states,
    // before the next id begins.
    QStringList names;
    for (const VariableId& id : searcher->GetVariableIds()) {
        EXPECT_TRUE(id.isRefreshable);
        EXPECT_FALSE(id.isPersistent);
        names.append(id.name);
    }
    EXPECT_EQ(names, (QStringList{"a", "a_IsEnabled", "a_IsInstalled", "a_IsSelected", "b", "b_IsEnabled",
                                  "b_IsInstalled", "b_IsSelected"}));
}

} // namespace
