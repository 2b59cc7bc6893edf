/*
 * Checks how InstalledFilter marks the components of a product graph as installed and selected,
 * from records in a cache database or entries of a state manifest. The fixture builds a small
 * product graph, runs InstallationDirectoryFilter on it and opens a database in the graph's own
 * folder. A test then registers records, runs the filter and reads back node states, variables and
 * log lines. Records have to be registered, and a LogCapture opened, before the filter runs. Tests
 * that need another shape of graph build a second fixture of their own instead of using the shared
 * one.
 */
#include "installer/filters/InstalledFilter.h"
#include "core/exception/CoreException.h"
#include "core/manifest/StateManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/filters/InstallFilterAction.h"
#include "installer/filters/InstallationDirectoryFilter.h"
#include "tests/installer/filters/CacheRegistration.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace BramoInstaller;
using Core::InstallMode;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::CacheRegistration;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;

namespace {

// The version range is fixed at "[1.0]", so the components these tests refer to have to carry
// version 1.0.
QString Dep(const QString& id, const QString& type = "required", const QString& visible = {})
{
    return ComponentFolders::Dependency(id, "[1.0]", type, visible);
}

/// "product" (directory "studio.root") requires "app", which requires "lib"; "docs" is a visible optional
/// child. app and docs both require "shared". Every component shares the product's directory once the
/// installation-directory filter has run.
class InstalledFilterTest : public ::testing::Test
{
protected:
    InstalledFilterTest() : cache(graph.Directory() + "/cache.db")
    {
        // perMachine and perUser name the same folder, so the expected results do not depend on
        // the installation scope.
        ComponentNode* root = graph.AddProduct(
            "product",
            ComponentFolders::Dependencies({Dep("app"), Dep("docs", "optional", "true")}) +
                QString(R"(,"installDir":{"id":"studio.root","linux":{"perMachine":"%1","perUser":"%1"}})")
                    .arg(graph.Directory() + "/studio"));
        graph.Add("app", "1.0", ComponentFolders::Dependencies({Dep("lib"), Dep("shared")}));
        graph.Add("lib");
        graph.Add("docs", "1.0", ComponentFolders::Dependencies({Dep("shared")}));
        graph.Add("shared");
        graph.Build(root);
        // Has to follow Build, because it works on the finished graph. The single-filter tests
        // rely on it: their records match by the directory id "studio.root", which the components
        // here get from the product and do not declare themselves.
        InstallClient::InstallationDirectoryFilter(&graph.graph).Execute();
    }

    ComponentNode* Node(const QString& id) { return graph.Node(id); }
    // Without a database the filter receives a null pointer and has the state manifest alone to go
    // by. The filter is built anew for each call, so nothing but the graph and the database
    // carries over between runs.
    void Run(InstallMode mode, DataModel::StateManifest* state = nullptr, bool withDatabase = true)
    {
        InstallClient::InstalledFilter(&graph.graph, mode, withDatabase ? &cache.database : nullptr, state)
            .Execute();
    }
    bool Installed(const QString& id) { return Node(id)->installState == ComponentData::Installed; }
    bool Selected(const QString& id) { return Node(id)->selectionState == ComponentData::Selected; }
    // Returns the QVariant and not its text, so that a test can tell a variable that was never set
    // (isValid() is false) from one that holds an empty string.
    QVariant Variable(const QString& id, const QString& name)
    {
        return Node(id)->metaVariables->GetValue(name, true);
    }

    // Must stay declared before cache: members are initialised in declaration order, and the
    // constructor takes the database path from graph.Directory().
    TestSupport::ProductGraphFixture graph;
    CacheRegistration cache;
};

TEST_F(InstalledFilterTest,
       AComponentRecordedInTheCacheDatabaseIsInstalledInItsFolderThroughTheInstallSequence)
{
    // The doubled and the trailing slash are deliberate. The folder has to come out cleaned, as
    // "/srv/studio/current", when InstallDir is read below.
    cache.Register("app", "1.0", "", "component", "studio.root", "/srv/studio//current/");
    LogCapture log;

    InstallClient::InstallFilterAction(&graph.graph, nullptr, &cache.database, "/cache/installer",
                                       "/cache/packages", "/downloads", DataModel::PreRequisites(), nullptr,
                                       nullptr)
        .Execute();

    EXPECT_TRUE(Installed("app"));
    EXPECT_TRUE(Node("app")->installDirLocked);
    EXPECT_EQ(Variable("app", "InstallDir").toString(), "/srv/studio/current");
    EXPECT_EQ(Variable("app", "ProductLockDirectory").toString(), "");
    EXPECT_TRUE(Selected("app"));
    // lib has no record of its own. It is selected because the installed app requires it, which
    // shows that selection spreads along required dependencies while the installed state does not.
    EXPECT_TRUE(Selected("lib"));
    EXPECT_FALSE(Installed("lib"));
    EXPECT_TRUE(log.Contains("app,v=1.0 set installed state."));
    EXPECT_TRUE(log.Contains("Install filters sequence - done."));
}

TEST_F(InstalledFilterTest, RecordsElsewhereOrOfAnotherProductCountByMode)
{
    struct Case
    {
        const char* name;
        InstallMode mode;
        QString directoryId;
        QString owner;
        bool installed;
        QStringList otherDirectories;
    };
    // A record under another directory id never makes app installed here; Install mode still lists
    // its folder in otherInstallDirs, Modify mode drops it. A record under the right directory id
    // but owned by another product counts in Install mode and is ignored in Modify mode. Repair is
    // tried with a fully matching record.
    const QList<Case> cases = {
        {"install, other directory", InstallMode::Install, "old.dir", "product", false, {"/srv/old"}},
        {"modify, other directory", InstallMode::Modify, "old.dir", "product", false, {}},
        {"modify, other product", InstallMode::Modify, "studio.root", "other.product", false, {}},
        {"repair, this product", InstallMode::Repair, "studio.root", "product", true, {}},
        {"install, other product", InstallMode::Install, "studio.root", "other.product", true, {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A new graph and database for each case, since the filter writes its findings into the
        // nodes and a former case would otherwise show through.
        TestSupport::ProductGraphFixture fresh;
        ComponentNode* root = fresh.AddProduct(
            "product",
            ComponentFolders::Dependencies({Dep("app")}) +
                R"(,"installDir":{"id":"studio.root","linux":{"perMachine":"/srv/s","perUser":"/srv/s"}})");
        // InstallationDirectoryFilter is not run on this graph, so app names the directory id
        // itself instead of receiving it from the product.
        fresh.Add("app", "1.0", R"("installDir":{"id":"studio.root"})");
        fresh.Build(root);
        CacheRegistration database(fresh.Directory() + "/cache.db");
        database.Register("app", "1.0", "", "component", entry.directoryId, "/srv/old/", entry.owner);

        InstallClient::InstalledFilter(&fresh.graph, entry.mode, &database.database, nullptr).Execute();

        ComponentNode* app = fresh.Node("app");
        EXPECT_EQ(app->installState == ComponentData::Installed, entry.installed);
        EXPECT_EQ(app->otherInstallDirs, entry.otherDirectories);
    }
}

TEST_F(InstalledFilterTest, TheDatabaseIsAskedOncePerComponentHoweverManyPathsLeadToIt)
{
    // shared is required by both app and docs, so the walk can arrive at it twice. The foreign
    // directory id makes the filter fill otherInstallDirs, where a second examination could leave
    // a second entry.
    cache.Register("shared", "1.0", "", "component", "old.dir", "/srv/old");
    Node("docs")->selectionState = ComponentData::NotSelected;
    LogCapture log;

    Run(InstallMode::Install);

    EXPECT_EQ(log.Messages().filter("<InstalledFilter> check state of shared,v=1.0").size(), 1);
    EXPECT_EQ(Node("shared")->otherInstallDirs, QStringList{"/srv/old"});
}

TEST_F(InstalledFilterTest, TheProductItselfIsFoundUnderAnyOwnerAndAnEmptyFolderLeavesTheFolderUnset)
{
    // Modify mode turns down a component's record when its owner is another product, as the case
    // table above shows. The record of the product itself names no owner and is accepted all the
    // same.
    cache.Register("product", "1.0", "", "product", "studio.root", "", {});

    Run(InstallMode::Modify);

    EXPECT_TRUE(Installed("product"));
    // The installed state and the folder are separate findings: with an empty folder in the record
    // there is nothing to lock, and InstallDir stays unset instead of becoming an empty string.
    EXPECT_FALSE(Node("product")->installDirLocked);
    EXPECT_FALSE(Variable("product", "InstallDir").isValid());
    EXPECT_TRUE(Selected("product"));
}

TEST_F(InstalledFilterTest, TheStateFileCountsForWhatTheDatabaseDoesNotKnow)
{
    const QString dangling = graph.Directory() + "/dangling";
    // QFile::link takes the target first and the link's name second. The target does not exist, so
    // "%1/x" in the manifest below is a path that leads through a dangling link.
    ASSERT_TRUE(QFile::link(graph.Directory() + "/missing", dangling));
    // One entry for each outcome: app matches and is installed, docs is recorded as not installed,
    // lib is recorded with version 2.0 while the graph holds 1.0, and shared has a folder that is
    // turned down.
    const auto state = TestSupport::ReadJsonText(
        QString(R"({"id":"product","version":"1.0","type":"statemanifest","packages":[
            {"id":"app","version":"1.0","type":"component","installState":"Installed","installDir":"/srv/app/"},
            {"id":"docs","version":"1.0","type":"component","installState":"NotInstalled"},
            {"id":"lib","version":"2.0","type":"component","installState":"Installed","installDir":"/srv/lib"},
            {"id":"shared","version":"1.0","type":"component","installState":"Installed","installDir":"%1/x"}]})")
            .arg(dangling),
        &DataModel::DeserializeStateManifest);
    ASSERT_TRUE(state);
    LogCapture log;

    Run(InstallMode::Modify, state.get(), false);

    EXPECT_TRUE(Installed("app"));
    EXPECT_TRUE(Node("app")->installDirLocked);
    EXPECT_EQ(Variable("app", "InstallDir").toString(), "/srv/app");
    EXPECT_FALSE(Installed("docs"));
    EXPECT_FALSE(Installed("lib"));
    // A folder that fails the path checks makes the entry say nothing.
    EXPECT_FALSE(Installed("shared"));
    EXPECT_FALSE(Variable("shared", "InstallDir").isValid());
    EXPECT_TRUE(log.Contains("<InstalledFilter> state of shared,v=1.0 is ignored"));
}

TEST_F(InstalledFilterTest, ChildrenBehindSwitchedOffEdgesAreNeitherExaminedNorSelected)
{
    cache.Register("docs", "1.0", "", "component", "studio.root", "/srv/studio");
    // The switch sits on the edge and not on the node, so docs itself stays enabled. Its record
    // would make it installed if the walk reached it, which gives the negative checks below their
    // meaning.
    for (ComponentNode::Edge& edge : Node("product")->children) {
        if (edge.first == Node("docs")) {
            edge.second->enabled = false;
        }
    }
    LogCapture log;

    Run(InstallMode::Install);

    EXPECT_FALSE(Installed("docs"));
    EXPECT_FALSE(Selected("docs"));
    EXPECT_FALSE(log.Contains("check state of docs"));
}

TEST_F(InstalledFilterTest, AComponentInstalledForAnotherInstallationIntoItsFolderIsSelected)
{
    cache.Register("docs", "1.0", "", "component", "other.dir", "/srv/shared-folder/");
    // Matches the folder of the record above apart from the trailing slash. The foreign directory
    // id keeps docs from counting as installed, but the equal folder is enough to select it; lib,
    // recorded in a folder that is not its own, gets neither.
    Node("docs")->metaVariables->SetValue("InstallDir", "/srv/shared-folder");
    // One folder per installation-folder id: the other folder is recorded under an id of its own.
    cache.Register("lib", "1.0", "", "component", "elsewhere.dir", "/srv/elsewhere");

    Run(InstallMode::Install);

    EXPECT_FALSE(Installed("docs"));
    EXPECT_TRUE(Selected("docs"));
    EXPECT_FALSE(Selected("lib"));
}

TEST_F(InstalledFilterTest, ARootThatIsNoProductOrAnUnknownRecordTypeStopsTheFilter)
{
    TestSupport::ProductGraphFixture plain;
    // Add creates a plain component where AddProduct would create a product, so the graph has a
    // root of the wrong type.
    ComponentNode* root = plain.Add("plain");
    plain.Build(root);
    EXPECT_EQ(
        TestSupport::MessageOf<Core::CoreException>([&] {
            InstallClient::InstalledFilter(&plain.graph, InstallMode::Install, nullptr, nullptr).Execute();
        }),
        "Graph's root node 'plain,v=1.0' type should be 'product', but real value is 'component'");

    // The type text of a record is interpreted when the filter meets it, so the failure appears in
    // Run and not while registering.
    cache.Register("app", "1.0", "", "no-such-type", "studio.root", "/srv/studio");
    EXPECT_THROW(Run(InstallMode::Install), Core::CoreException);
}

TEST_F(InstalledFilterTest, ADependencyCycleEndsTheWalk)
{
    TestSupport::ProductGraphFixture cyclic;
    // a and b require each other. The record belongs to b, the far end of the cycle, so the final
    // check holds only if the walk went through a to b and then came to an end.
    ComponentNode* root = cyclic.AddProduct("product", ComponentFolders::Dependencies({Dep("a")}));
    cyclic.Add("a", "1.0", ComponentFolders::Dependencies({Dep("b")}));
    cyclic.Add("b", "1.0", ComponentFolders::Dependencies({Dep("a")}));
    cyclic.Build(root);
    CacheRegistration database(cyclic.Directory() + "/cache.db");
    database.Register("b", "1.0", "", "component", "", "/srv/b");

    InstallClient::InstalledFilter(&cyclic.graph, InstallMode::Install, &database.database, nullptr)
        .Execute();

    EXPECT_EQ(cyclic.Node("b")->installState, ComponentData::Installed);
}

} // namespace

TEST(InstalledFilterLayers, EachComponentIsExaminedOnceOnAGraphWithMillionsOfPaths)
{
    // 24 layers of two components, each requiring both of the next layer: 2^24 paths lead to the bottom.
    constexpr int layers = 24;
    const auto name = [](int layer, int side) {
        return QStringLiteral("l%1%2").arg(layer).arg(side ? "b" : "a");
    };
    const auto both = [&](int layer) {
        return ComponentFolders::Dependencies({Dep(name(layer, 0)), Dep(name(layer, 1))});
    };
    TestSupport::ProductGraphFixture fixture;
    ComponentNode* root = fixture.AddProduct(
        "product",
        both(0) + QString(R"(,"installDir":{"id":"studio.root","linux":{"perMachine":"%1","perUser":"%1"}})")
                      .arg(fixture.Directory() + "/studio"));
    for (int layer = 0; layer < layers; ++layer) {
        for (int side = 0; side < 2; ++side) {
            // The last layer gets no dependencies: layer 22 still asks for layer 23, but both(24)
            // would name components that are never added.
            fixture.Add(name(layer, side), "1.0", layer + 1 < layers ? both(layer + 1) : QString());
        }
    }
    fixture.Build(root);
    InstallClient::InstallationDirectoryFilter(&fixture.graph).Execute();
    CacheRegistration database(fixture.Directory() + "/cache.db");
    database.Register(name(layers - 1, 1), "1.0", "", "component", "studio.root",
                      fixture.Directory() + "/studio");
    LogCapture log;

    InstallClient::InstalledFilter(&fixture.graph, InstallMode::Install, &database.database, nullptr)
        .Execute();

    // The product plus two components in each of 24 layers gives 49 log lines. One line for each
    // path would run into the millions.
    EXPECT_EQ(log.Messages().filter("<InstalledFilter> check state of ").size(), 1 + 2 * layers);
    ComponentNode* bottom = fixture.Node(name(layers - 1, 1));
    EXPECT_EQ(bottom->installState, ComponentData::Installed);
    EXPECT_EQ(bottom->selectionState, ComponentData::Selected);
    // The record names one side of the last layer, so its sibling with the same parents must not
    // be marked along with it.
    EXPECT_NE(fixture.Node(name(layers - 1, 0))->installState, ComponentData::Installed);
}
