// The engine's queries over the loaded studio product and the real cache database: installed products,
// upgrade lists, component sizes, and answers taken while the worker thread changes the selection.

#include "EngineMachine.h"

#include "core/exception/InvalidOperationException.h"
#include "core/manifest/Manifest.h"
#include "installer/graph/FreedSizes.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ProductUIModel.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/installer/filters/CacheRegistration.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StudioPackage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using TestSupport::StudioPackage;

namespace {

// The form is id, then v= and the version, then l= and the language. For an index without a
// language the last part is dropped, as in the text bramo.none,v=1.0 that the messages further
// down contain.
const QString studioObjectId = QStringLiteral("bramo.studio,v=24.1.0.118,l=en-us");

class InstallerQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString(); }

    /// The studio product recorded in the cache database as installed in the folder.
    void RecordStudioInstalled(const QString& folder)
    {
        // The row goes straight into the database file, past any engine. The tests therefore call
        // this before they create the engine that is to see it, and do not expect a running engine
        // to notice the change.
        TestSupport::CacheRegistration registration(machine.DatabasePath());
        registration.Register(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                              StudioPackage::ProductLanguage(), QStringLiteral("product"),
                              QStringLiteral("studio.root"), folder, QString());
    }

    // Order and duplicates are kept, because the upgrade list is compared entry by entry with the
    // order of the graph's edges.
    static QStringList Ids(const QList<UpgradeEntry>& entries)
    {
        QStringList ids;
        for (const UpgradeEntry& entry : entries) {
            ids.append(entry.index.id);
        }
        return ids;
    }

    TestSupport::EngineMachine machine;
};

} // namespace

TEST_F(InstallerQueriesTest, TheInstalledProductsAreTheOnesTheCacheDatabaseRecords)
{
    machine.AddStudioToCache(QStringLiteral("studio"));
    // The folder is only recorded and not created on disk, so the checks below hold for what the
    // database says, not for what the file system holds.
    const QString folder = machine.Path(QStringLiteral("opt/bramo/studio-installed"));
    {
        // The inner scope destroys this engine before the record is written. It proves that the
        // product in the cache alone does not count as installed; the second engine then starts
        // over the same machine with the record in place.
        auto engine = machine.Create();
        ASSERT_TRUE(engine);
        engine->LoadInstallerCache();
        EXPECT_TRUE(engine->GetInstalledProductsObjectIds().isEmpty());
    }
    RecordStudioInstalled(folder);
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    engine->LoadInstallerCache();
    EXPECT_EQ(engine->GetInstalledProductsObjectIds(), QStringList{studioObjectId});
    Product* product = engine->GetProductsPool().Find(StudioPackage::ProductId(),
                                                      Core::Version(StudioPackage::ProductVersion()),
                                                      StudioPackage::ProductLanguage());
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->IsInstalled());
    EXPECT_EQ(product->GetInstallDir(), folder);

    // The list is of the other installed products: never the active one.
    ASSERT_EQ(engine->SetActiveProduct(StudioPackage::ProductId(), StudioPackage::ProductVersion(),
                                       StudioPackage::ProductLanguage(), Core::InstallMode::Modify),
              0);
    EXPECT_TRUE(engine->GetInstalledProductsObjectIds().isEmpty());
}

TEST_F(InstallerQueriesTest, UpgradeListsShowTheListedComponentsAndDecorateTheSecondLevel)
{
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    // Without an active product the two lists are simply empty. GetComponentsSizes differs here:
    // in the same state it throws, as the next test shows.
    EXPECT_TRUE(engine->GetUpgradableProducts().isEmpty());
    EXPECT_TRUE(engine->GetUpgradeInfo().isEmpty());
    Product* product = machine.LoadStudioForInstall(*engine);
    ASSERT_NE(product, nullptr);

    const QList<UpgradeEntry> firstLevel = engine->GetUpgradableProducts();
    ASSERT_FALSE(firstLevel.isEmpty());
    // The first level starts below the root, so the product itself must not appear among its own
    // upgradable entries.
    EXPECT_FALSE(Ids(firstLevel).contains(StudioPackage::ProductId()));

    const QList<UpgradeEntry> info = engine->GetUpgradeInfo();
    QStringList expected;
    // Works out from the graph which children the engine should list. The edge decides first:
    // Visible lists the child whatever its manifest says. Only when the edge is NotSet does the
    // manifest decide, and then a child without a manifest is left out. Any other value on the
    // edge hides the child.
    const auto listed = [](ComponentNode* node) {
        QList<ComponentNode*> children;
        for (const ComponentNode::Edge& edge : node->children) {
            if (edge.second->visibility == DataModel::Visibility::Visible ||
                (edge.second->visibility == DataModel::Visibility::NotSet && edge.first->GetManifest() &&
                 edge.first->GetManifest()->IsVisible())) {
                children.append(edge.first);
            }
        }
        return children;
    };
    // Builds the expected list depth first: each listed child of the root, followed at once by its
    // own listed children. Deeper levels are not followed.
    for (ComponentNode* child : listed(product->GetGraph()->root)) {
        expected.append(child->GetIndex().id);
        const QList<ComponentNode*> second = listed(child);
        for (qsizetype i = 0; i < second.size(); ++i) {
            // The last child of a group gets the End key and the ones before it the Middle key.
            // With three children, i = 0 and 1 give Middle and i = 2 gives End, as 2 + 1 equals
            // the size; a single child gets End at once. Hidden children are filtered out
            // beforehand, so they cannot take the last place.
            const QString key = i + 1 == second.size()
                                    ? QStringLiteral("[EndSecondLevelComponent|Component[%1]]")
                                    : QStringLiteral("[MiddleSecondLevelComponent|Component[%1]]");
            expected.append(key.arg(second.at(i)->GetIndex().id));
        }
    }
    EXPECT_EQ(Ids(info), expected);
    // Guards the test itself: if no first-level component had listed children, the decorated keys
    // would not be exercised and the comparison above would prove little.
    EXPECT_GT(expected.size(), firstLevel.size()) << "the studio product has no second level to decorate";
}

TEST_F(InstallerQueriesTest, SizesNameEveryComponentAndUnknownNodesAreRefused)
{
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    // Must run before the product is loaded, as it checks the refusal in the state without a
    // graph.
    EXPECT_THROW(engine->GetComponentsSizes(), Core::InvalidOperationException);
    Product* product = machine.LoadStudioForInstall(*engine);
    ASSERT_NE(product, nullptr);

    const QMap<Index, ComponentSizes> sizes = engine->GetComponentsSizes();
    ComponentNode* root = product->GetGraph()->root;
    ASSERT_TRUE(sizes.contains(root->GetIndex()));
    // The size reported for the root already includes its children, so adding up the entries of
    // the map would count components more than once.
    EXPECT_EQ(sizes.value(root->GetIndex()).installationSize, root->installationSizeOwnPlusChildren);
    EXPECT_GT(sizes.value(root->GetIndex()).installationSize, 0);
    for (const ComponentNode::Edge& edge : root->children) {
        EXPECT_TRUE(sizes.contains(edge.first->GetIndex())) << edge.first->GetIndex().id.toStdString();
    }

    // A known component with nothing to upgrade gives an empty list, while an index that is not in
    // the graph is refused with an exception. Callers can therefore tell the two apart.
    EXPECT_TRUE(engine->GetComponentUpgradedVersions(root->GetIndex()).isEmpty());
    try {
        engine->GetComponentUpgradedVersions(
            Index{QStringLiteral("bramo.none"), Core::Version("1.0"), QString()});
        ADD_FAILURE() << "an unknown component answered";
    } catch (const Core::InvalidOperationException& failure) {
        EXPECT_EQ(failure.GetMessage(),
                  QStringLiteral("<Installer>: Cannot find node for index bramo.none,v=1.0 in graph"));
    }
}

TEST_F(InstallerQueriesTest, AnswersTakenWhileTheWorkerSelectsShowAWholeRequest)
{
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    Product* product = machine.LoadStudioForInstall(*engine);
    ASSERT_NE(product, nullptr);
    ComponentNode* root = product->GetGraph()->root;
    // Selecting and deselecting change the sizes but not the set of components, so this count
    // serves as the fixed value for the queries made while the worker is busy.
    const qsizetype components = engine->GetComponentsSizes().size();

    // The two states the requests below leave behind, as the sizes of the whole product show them.
    int answers = 0;
    // The connection has no context object, so the lambda runs on the thread that emits the
    // signal. The counter is a plain int without a lock, which is sound only as long as the engine
    // emits on this waiting thread.
    QObject::connect(engine.get(), &IInstaller::ComponentsSizeChanged, [&] { ++answers; });
    engine->SelectAllComponents(false);
    // Each request is waited for on its own before the size is read. Without the wait, the value
    // could still belong to the state before the request, and the reference for the loop below
    // would be wrong.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return answers == 1; }));
    const qint64 everything = engine->GetComponentsSizes().value(root->GetIndex()).installationSize;
    engine->DeselectComponent(root->GetIndex());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return answers == 2; }));
    // The size left after deselecting need not be zero; the test only requires that it differs
    // from the size with everything selected.
    const qint64 nothing = engine->GetComponentsSizes().value(root->GetIndex()).installationSize;

    // The worker thread works through a long queue of both while this thread keeps asking, without
    // taking the answers in between: each answer shows one of the two states, and the structure never
    // changes under a query.
    std::unique_ptr<ProductUIModel> model(engine->GetActiveProductUIModel());
    // The engine hands out a raw pointer and the unique_ptr takes ownership of it. The component
    // models used in the loop below stay alive as long as this model does.
    ASSERT_TRUE(model);
    constexpr int requests = 60;
    // Each round queues two requests, and the deselection comes last. That order fixes the final
    // state, which the last check of the test compares with the deselected size.
    for (int i = 0; i < requests; ++i) {
        engine->SelectAllComponents(false);
        engine->DeselectComponent(root->GetIndex());
    }
    for (int query = 0; query < 200; ++query) {
        const QMap<Index, ComponentSizes> sizes = engine->GetComponentsSizes();
        ASSERT_EQ(sizes.size(), components);
        const qint64 total = sizes.value(root->GetIndex()).installationSize;
        // How far the worker has come is not known at this point, so both sizes are accepted.
        // Anything else would be a request seen half applied.
        ASSERT_TRUE(total == everything || total == nothing) << total;
        ASSERT_TRUE(engine->GetComponentUpgradedVersions(root->GetIndex()).isEmpty());
        for (const std::shared_ptr<ComponentUIModel>& component : model->GetComponents()) {
            // The answer is not checked, since either selection may be the current one. The call
            // is made to read the nodes while the worker changes them; only the disabled state is
            // the same in both and can be asserted.
            engine->IsComponentSelected(component.get());
            ASSERT_FALSE(engine->IsComponentDisabled(component.get()));
        }
    }
    // Two answers came from the reference requests and two from each round, so with 60 rounds the
    // count must reach 2 + 2 * 60 = 122.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return answers == 2 + 2 * requests; }));
    // If the two sizes were equal, the check inside the query loop would accept them without
    // telling one state from the other.
    EXPECT_NE(everything, nothing);
    // The condition does not come true, so the wait lasts to its limit and gives a surplus answer
    // time to arrive before the count is checked again for equality.
    TestSupport::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(answers, 2 + 2 * requests);
    EXPECT_EQ(engine->GetComponentsSizes().value(root->GetIndex()).installationSize, nothing)
        << everything << " " << nothing;
}

TEST_F(InstallerQueriesTest, TheInstalledProductsModelsAreTheRecordedProductsAndAreLogged)
{
    machine.AddStudioToCache(QStringLiteral("studio"));
    const QString folder = machine.Path(QStringLiteral("opt/bramo/studio-installed"));
    // Recorded before the engine is created, so the engine finds the product as installed when it
    // loads the cache.
    RecordStudioInstalled(folder);
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    engine->LoadInstallerCache();
    // Captured only from here on, after the cache was loaded, so the listing checked below must be
    // written by the query itself.
    TestSupport::LogCapture log;

    const QList<std::shared_ptr<ProductUIModel>> installed = engine->GetInstalledProducts();
    ASSERT_EQ(installed.size(), 1);
    // The reference points into the object held by the list, so the list has to stay in scope for
    // as long as the model is used.
    const ProductUIModel& model = *installed.first();
    EXPECT_EQ(model.GetIndex().id, StudioPackage::ProductId());
    EXPECT_EQ(model.GetProductInstallDir(), folder);
    EXPECT_FALSE(model.IsMultipleVersionsInstalled());
    // Models of installed products come without components; the model of the active product is the
    // one that lists them.
    EXPECT_TRUE(model.GetComponents().isEmpty());
    EXPECT_EQ(engine->GetProductInstallDir(installed.first().get()), folder);
    const QString listing = log.Messages().join('\n');
    EXPECT_TRUE(
        listing.contains(QStringLiteral("The following products are installed by the moment:\nId: "
                                        "bramo.studio, name: %1, version: %2, installation directory: %3\n"
                                        "End of installed products list.")
                             .arg(model.GetName(), model.GetVersion(), folder)))
        << listing.toStdString();

    // Built by hand with an index that belongs to no loaded product, to reach the branch where the
    // lookup fails.
    const ProductUIModel unknown(Index{QStringLiteral("bramo.none"), Core::Version("1.0"), QString()}, {}, {},
                                 {}, 100, {}, {}, {}, {}, {}, nullptr);
    // The query takes a non-const pointer although the object is declared const, so it may only
    // read through it. An unknown product gives an empty folder and a log line, not an exception
    // as the component queries do.
    EXPECT_TRUE(engine->GetProductInstallDir(const_cast<ProductUIModel*>(&unknown)).isEmpty());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Cannot get product install dir for product model 'bramo.none,v=1.0'")));
}

TEST_F(InstallerQueriesTest, TheActiveProductsModelListsEachComponentOnceWithItsDependencies)
{
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    Product* product = machine.LoadStudioForInstall(*engine);
    ASSERT_NE(product, nullptr);
    std::unique_ptr<ProductUIModel> model(engine->GetActiveProductUIModel());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetIndex(), product->GetIndex());

    // Collects the indexes seen so far. A component can hang below several parents in the graph,
    // yet the model must list it once.
    QList<Index> indexes;
    for (const std::shared_ptr<ComponentUIModel>& component : model->GetComponents()) {
        EXPECT_FALSE(indexes.contains(component->GetIndex())) << component->GetIndex().id.toStdString();
        indexes.append(component->GetIndex());
    }
    const QList<UpgradeEntry> firstLevel = engine->GetUpgradableProducts();
    ASSERT_FALSE(firstLevel.isEmpty());
    // The model keeps the order of the upgrade list at its start, and first() is valid only
    // because the list was found not to be empty and has its entries checked against the indexes.
    EXPECT_EQ(indexes.first(), firstLevel.first().index);
    for (const UpgradeEntry& entry : firstLevel) {
        EXPECT_TRUE(indexes.contains(entry.index)) << entry.index.id.toStdString();
    }

    // Each component's own answers come from its node.
    for (const std::shared_ptr<ComponentUIModel>& component : model->GetComponents()) {
        // The model carries no link to its node, so the node is found by id, version and language
        // together, the same three values that make up an index.
        ComponentNode* node = product->GetGraph()->pool->Find(
            component->GetIndex().id, component->GetIndex().version, component->GetIndex().language);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(engine->IsComponentSelected(component.get()),
                  node->selectionState == ComponentNode::Selected);
        // Any state other than Enabled counts as disabled, so a further value in that enumeration
        // would be reported as disabled without a change here.
        EXPECT_EQ(engine->IsComponentDisabled(component.get()),
                  node->disabledState != ComponentNode::Enabled);
        EXPECT_EQ(engine->GetComponentDisabledReason(component.get()), node->disabledReason);
        // Sized by what unticking it takes off the totals, never more than it and its children hold.
        EXPECT_EQ(component->GetInclusiveInstalledBytes(), SizesFreedWith(node).installationSize);
        EXPECT_LE(component->GetInclusiveInstalledBytes(), node->installationSizeOwnPlusChildren);
        // With an empty set of dependency types no edge to the root can match, so no component is
        // top level, not even a direct child of the root. The check after the loop passes three
        // types and gets true for the first component.
        EXPECT_FALSE(engine->IsTopLevelComponent(component.get(), {}));
    }
    EXPECT_TRUE(engine->IsTopLevelComponent(model->GetComponents().first().get(),
                                            {DataModel::DependencyType::Required,
                                             DataModel::DependencyType::Recommended,
                                             DataModel::DependencyType::Optional}));
}

TEST_F(InstallerQueriesTest, ComponentQueriesRefuseWhatTheGraphCannotAnswer)
{
    auto engine = machine.Create();
    ASSERT_TRUE(engine);
    // This model is valid in itself but its index is in no graph, which separates an unknown
    // component from a null pointer in the checks below.
    ComponentUIModel unknown(Index{QStringLiteral("bramo.none"), Core::Version("1.0"), QString()},
                             DataModel::Display(), false);
    // Turns a refusal into its message. A query that does not throw gives an empty string, which
    // cannot equal the texts expected below, and an exception of another type passes through and
    // fails the test.
    const auto message = [](const std::function<void()>& query) {
        try {
            query();
        } catch (const Core::InvalidOperationException& failure) {
            return failure.GetMessage();
        }
        return QString();
    };
    // Has to come before the product is loaded. The missing graph is reported first, even though
    // the component would be unknown as well.
    EXPECT_EQ(
        message([&] { engine->IsComponentSelected(&unknown); }),
        QStringLiteral("<Installer>: Cannot get active product's graph: active product or graph is null."));
    ASSERT_NE(machine.LoadStudioForInstall(*engine), nullptr);
    EXPECT_EQ(message([&] { engine->IsComponentSelected(nullptr); }),
              QStringLiteral("<Installer>: Cannot get node for null component model."));
    EXPECT_EQ(message([&] { engine->IsTopLevelComponent(nullptr, {}); }),
              QStringLiteral("<Installer>: Cannot get IsTopLevel for null component model."));
    EXPECT_EQ(message([&] { engine->GetComponentDisabledDetails(&unknown); }),
              QStringLiteral("<Installer>: Cannot get node 'bramo.none,v=1.0' from product's graph."));
    // An unknown component is simply not top level, whereas the same query refuses a null pointer.
    // The sibling query for details does refuse the unknown one.
    EXPECT_FALSE(engine->IsTopLevelComponent(&unknown, {DataModel::DependencyType::Required}));
}
