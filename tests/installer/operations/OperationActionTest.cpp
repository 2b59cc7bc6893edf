/*
 * Checks the actions that run before and after a package operation against nodes of a small
 * product graph. The actions that run before it fill a property map from the node's variables, and
 * the tests compare the whole map. The actions that run after it turn the result of a step or of
 * its rollback into the node's install state, and for a product they also delete its cache folder
 * and its logs on disk. The nodes made by Node() share the fixture's variables object, so a value
 * set after a node was made still reaches the next action.
 */
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/operations/PostInstallAction.h"
#include "installer/operations/PostProductRemoveAction.h"
#include "installer/operations/PostRemoveAction.h"
#include "installer/operations/PostRepairAction.h"
#include "installer/operations/PreRemoveAction.h"
#include "installer/operations/PreRepairAction.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Properties = QHash<QString, QString>;

// This text and the two below are JSON members without outer braces, so a test can paste them into
// a manifest or leave them out.
const QString Arp = QStringLiteral(R"("arp": {"id": "BramoStudio", "publisher": "Bramo"})");
// The delimiter x is needed because the version range ends in a parenthesis followed by a quote,
// which would close a plain raw string in the middle of the JSON.
const QString Eclipse = QStringLiteral(
    R"x("eclipse": {"supportedVersion": ["[4.20,5.0)"], "eclipsePackages": [{"id": "org.bramo.tools", "version": "1.0", "fileName": "tools.zip"}]})x");
const QString VisualStudio = QStringLiteral(
    R"("visualStudio": {"supportedVersion": ["17.0"], "supportedBuildToolsVersion": ["17.0"], "vsixPackages": [{"id": "Bramo.Vsix", "fileName": "bramo.vsix", "vsVersion": ["17.0"]}]})");

class OperationActionTest : public ::testing::Test
{
protected:
    // Gives the same id and version each time, so log texts and log file names in the tests can
    // rely on "bramo.pkg" and "1.0". The members are pasted into the manifest, and the type
    // decides whether the node counts as a product.
    ComponentNode* Node(const QString& members, const QString& type = QStringLiteral("component"))
    {
        ComponentNode* node =
            graph.Add(QStringLiteral("bramo.pkg"), QStringLiteral("1.0"), members, {}, type);
        // The pointer is shared, not the values copied: a later Set() changes what the node's next
        // action reads.
        node->metaVariables = variables;
        return node;
    }
    void Set(const QString& name, const QString& value) { variables->SetValue(name, value); }

    TestSupport::LogCapture log;
    TestSupport::ProductGraphFixture graph;
    std::shared_ptr<MetaVariables::MetaVariablesManager> variables =
        std::make_shared<MetaVariables::MetaVariablesManager>();
};

TEST_F(OperationActionTest, APlainPackageGetsOnlyTheCacheRoot)
{
    Set(QStringLiteral("InstallerCacheRootPath"), QStringLiteral("/var/cache/bramo"));
    ComponentNode* node = Node(QString());
    // The stale entry must be gone afterwards, which shows that Execute replaces the map and does
    // not add to it.
    Properties properties{{QStringLiteral("stale"), QStringLiteral("1")}};
    PreInstallAction(node).Execute(properties);
    EXPECT_EQ(properties,
              (Properties{{QStringLiteral("InstallerCacheRootPath"), QStringLiteral("/var/cache/bramo")}}));
    PreRemoveAction(node).Execute(properties);
    EXPECT_EQ(properties,
              (Properties{{QStringLiteral("InstallerCacheRootPath"), QStringLiteral("/var/cache/bramo")}}));

    // Without a node nothing is computed.
    PreInstallAction(nullptr).Execute(properties);
    // The entry left by the removal above goes too, so a caller never gets values of an earlier
    // node.
    EXPECT_TRUE(properties.isEmpty());
}

TEST_F(OperationActionTest, InstallAndRepairAddTheIntegrationsAskedForWithTheText1)
{
    Set(QStringLiteral("NEED_VS2022_INTEGRATION"), QStringLiteral("1"));
    // The text "true" does not count as a wish, so this name is missing from the expected map,
    // while the two names set to "1" are in it.
    Set(QStringLiteral("NEED_VS2019_INTEGRATION"), QStringLiteral("true"));
    Set(QStringLiteral("NEED_VS2026_BuildTools_INTEGRATION"), QStringLiteral("1"));
    Set(QStringLiteral("EclipseSource"), QStringLiteral("Embedded"));
    Set(QStringLiteral("EclipsePath"), QStringLiteral("/opt/eclipse"));
    Set(QStringLiteral("ArpSize"), QStringLiteral("2048"));
    Set(QStringLiteral("InstallerFilePath"), QStringLiteral("/opt/installer"));
    Set(QStringLiteral("InstallerCacheRootPath"), QStringLiteral("/var/cache/bramo"));
    // The three texts go in with one arg() call, which replaces the markers in a single pass. The
    // Eclipse and Visual Studio parts land inside "ideIntegration" and the arp part beside it.
    ComponentNode* node =
        Node(QStringLiteral(R"("ideIntegration": {%1, %2}, %3)").arg(Eclipse, VisualStudio, Arp));
    const Properties expected{{QStringLiteral("NEED_VS2022_INTEGRATION"), QStringLiteral("1")},
                              {QStringLiteral("NEED_VS2026_BuildTools_INTEGRATION"), QStringLiteral("1")},
                              {QStringLiteral("EclipsePath"), QStringLiteral("/opt/eclipse")},
                              {QStringLiteral("ArpSize"), QStringLiteral("2048")},
                              {QStringLiteral("InstallerFilePath"), QStringLiteral("/opt/installer")},
                              {QStringLiteral("InstallerCacheRootPath"), QStringLiteral("/var/cache/bramo")}};
    Properties properties;
    PreInstallAction(node).Execute(properties);
    EXPECT_EQ(properties, expected);
    // A repair must hand over the same map as an install, the integration wishes included.
    PreRepairAction(node).Execute(properties);
    EXPECT_EQ(properties, expected);

    // A removal passes the Eclipse path without asking which Eclipse, and no Visual Studio wish.
    Set(QStringLiteral("EclipseSource"), QStringLiteral("none"));
    // The map still holds the two Visual Studio wishes of the repair, and they must vanish here.
    // The Eclipse path stays although the source is now "none".
    PreRemoveAction(node).Execute(properties);
    EXPECT_EQ(properties,
              (Properties{{QStringLiteral("EclipsePath"), QStringLiteral("/opt/eclipse")},
                          {QStringLiteral("ArpSize"), QStringLiteral("2048")},
                          {QStringLiteral("InstallerFilePath"), QStringLiteral("/opt/installer")},
                          {QStringLiteral("InstallerCacheRootPath"), QStringLiteral("/var/cache/bramo")}}));
    PreInstallAction(node).Execute(properties);
    // With the same variables an install drops the path: it asks for the Eclipse source first, and
    // "none" rules the path out.
    EXPECT_FALSE(properties.contains(QStringLiteral("EclipsePath")));
}

// Mind the two kinds of argument: OnOperationFinished takes true for a failed step, while
// OnRollbackFinished takes a status where 0 is success. So "install" passes false and ends
// Installed, and "install rollback failed" passes 1 and stays Installed.
TEST_F(OperationActionTest, PostActionsMarkTheNodeOnlyWhenTheStepSucceeded)
{
    ComponentNode* node = Node(QString());
    struct Case
    {
        const char* name;
        std::function<void()> call;
        int before;
        int after;
    };
    // The rows for a successful step start from the opposite state, so that the change can be
    // seen: "repair" goes from NotInstalled to Installed, "removal" the other way. A repair that
    // was rolled back leaves the package installed, unlike an install that was rolled back.
    const QList<Case> cases{
        {"failed install", [node] { PostInstallAction(node).OnOperationFinished(true); },
         ComponentData::NotInstalled, ComponentData::NotInstalled},
        {"install", [node] { PostInstallAction(node).OnOperationFinished(false); },
         ComponentData::NotInstalled, ComponentData::Installed},
        {"install rolled back", [node] { PostInstallAction(node).OnRollbackFinished(0); },
         ComponentData::Installed, ComponentData::NotInstalled},
        {"install rollback failed", [node] { PostInstallAction(node).OnRollbackFinished(1); },
         ComponentData::Installed, ComponentData::Installed},
        {"repair", [node] { PostRepairAction(node).OnOperationFinished(false); }, ComponentData::NotInstalled,
         ComponentData::Installed},
        {"repair rolled back", [node] { PostRepairAction(node).OnRollbackFinished(0); },
         ComponentData::Installed, ComponentData::Installed},
        {"removal", [node] { PostRemoveAction(node).OnOperationFinished(false); }, ComponentData::Installed,
         ComponentData::NotInstalled},
        {"failed removal", [node] { PostRemoveAction(node).OnOperationFinished(true); },
         ComponentData::Installed, ComponentData::Installed},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Set anew for each row, so that no row depends on what the one before it left.
        node->installState = entry.before;
        entry.call();
        EXPECT_EQ(node->installState, entry.after);
    }
    // The log gathers the messages of all rows, so it is searched once after the loop, for one
    // message in each direction.
    EXPECT_TRUE(log.Contains(QStringLiteral("Status of node 'bramo.pkg' is changed to Installed")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Status of node 'bramo.pkg' is changed to NotInstalled")));
    // An operation may carry a post action without a node; finishing it must then pass without an
    // exception.
    EXPECT_NO_THROW(PostInstallAction(nullptr).OnOperationFinished(false));
}

TEST_F(OperationActionTest, RemovingAProductCleansItsInstallerCacheAndItsLogs)
{
    const QString root = graph.Directory();
    const QString cache = root + QStringLiteral("/cache/bramo.pkg,v=1.0");
    TestSupport::WriteFile(cache + QStringLiteral("/manifest.json"), "{}");
    const QString install = root + QStringLiteral("/opt/studio");
    // The id and version in the file name are those of the node below, which is how the cleaning
    // tells the product's logs from those of others.
    TestSupport::WriteFile(install + QStringLiteral("/logs/installer.bramo.pkg,v=1.0.001.log"), "log");
    // Another package's log in the same folder must survive. It also keeps the folder from being
    // empty, so the first removal has to leave "logs" in place.
    TestSupport::WriteFile(install + QStringLiteral("/logs/installer.other,v=1.0.001.log"), "log");
    TestSupport::WriteFile(install + QStringLiteral("/bin/tool"), "tool");
    Set(QStringLiteral("InstallDir"), install);
    ComponentNode* product = Node(QString(), QStringLiteral("product"));
    product->installState = ComponentData::Installed;

    // The argument false reports success, and that alone sets off both effects: the new state and
    // the deletion on disk.
    PostProductRemoveAction(product, cache).OnOperationFinished(false);
    EXPECT_EQ(product->installState, ComponentData::NotInstalled);
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_FALSE(QFileInfo::exists(install + QStringLiteral("/logs/installer.bramo.pkg,v=1.0.001.log")));
    EXPECT_TRUE(QFileInfo::exists(install + QStringLiteral("/logs/installer.other,v=1.0.001.log")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Removing package installer cache dir.")));

    // The last product log gone, the empty logs folder goes too; the install folder keeps its files.
    QFile::remove(install + QStringLiteral("/logs/installer.other,v=1.0.001.log"));
    TestSupport::WriteFile(install + QStringLiteral("/logs/installer.bramo.pkg,v=1.0.002.log"), "log");
    // The cache is already gone since the first call. The second one must go on to the logs all
    // the same.
    PostProductRemoveAction(product, cache).OnOperationFinished(false);
    EXPECT_FALSE(QFileInfo::exists(install + QStringLiteral("/logs")));
    EXPECT_TRUE(QFileInfo::exists(install + QStringLiteral("/bin/tool")));
}

TEST_F(OperationActionTest, AFailedOrNonProductRemovalKeepsTheCache)
{
    // The folder's name has nothing to do with the node's id: what is deleted is the path handed
    // to the action.
    const QString cache = graph.Directory() + QStringLiteral("/cache/kept");
    TestSupport::WriteFile(cache + QStringLiteral("/manifest.json"), "{}");
    // The node is a product, so here it is the reported failure that protects the cache.
    PostProductRemoveAction(Node(QString(), QStringLiteral("product")), cache).OnOperationFinished(true);
    EXPECT_TRUE(QFileInfo::exists(cache));
    TestSupport::ProductGraphFixture other;
    ComponentNode* component = other.Add(QStringLiteral("bramo.component"));
    // The reverse of the case above: the step succeeded, but the node is not a product, so the
    // cache stays.
    PostProductRemoveAction(component, cache).OnOperationFinished(false);
    EXPECT_TRUE(QFileInfo::exists(cache));
    // A product without a "logs" folder loses only its cache.
    Set(QStringLiteral("InstallDir"), graph.Directory() + QStringLiteral("/opt/nologs"));
    // Makes the install folder with nothing in it. It must still exist at the end, so an empty
    // install folder is not taken for something to clean.
    QDir().mkpath(graph.Directory() + QStringLiteral("/opt/nologs"));
    PostProductRemoveAction(Node(QString(), QStringLiteral("product")), cache).OnOperationFinished(false);
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_TRUE(QFileInfo::exists(graph.Directory() + QStringLiteral("/opt/nologs")));
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
