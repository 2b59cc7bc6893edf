/*
 * Checks two filters on graphs whose components declare installation directories: one settles
 * directory ids and gathers forbidden path characters, the other gives components their InstallDir
 * variable and locks those whose directory id is recorded in the cache database. Tests describe
 * the graph as JSON members, build it, run one filter or both, and read the outcome from the
 * nodes' manifests, variables and lock flags. The directory id ties the cases together: components
 * with the same id share one folder, and the id is also the key for recorded installations.
 */
#include "installer/filters/InstallationDirectoryFilter.h"
#include "core/exception/CoreException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/filters/LockInstallationDirectoryFilter.h"
#include "tests/installer/filters/CacheRegistration.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace BramoInstaller;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;
using TestSupport::ProductGraphFixture;

namespace {

// The range "[1.0]" admits exactly version 1.0, so a component named here has to be added with
// that version.
QString Dep(const QString& id)
{
    return ComponentFolders::Dependency(id, "[1.0]", "required");
}

/// An "installDir" member: id (may be empty), the Linux path for both roles (may be empty) and the Linux
/// restrictions (may be empty).
QString Directory(const QString& id, const QString& path, const QString& restrictions = {})
{
    // Empty arguments leave their members out altogether and do not write empty strings.
    // Directory({}, {}, "#") gives "installDir":{"linux":{"notAllowedSymbols":"#"}}.
    QStringList linux;
    if (!path.isEmpty()) {
        linux << QString(R"("perMachine":"%1","perUser":"%1")").arg(path);
    }
    if (!restrictions.isEmpty()) {
        linux << QString(R"("notAllowedSymbols":"%1")").arg(restrictions);
    }
    QStringList members;
    if (!id.isEmpty()) {
        members << QString(R"("id":"%1")").arg(id);
    }
    // The "linux" object is written even when it has no members. Each pattern here is filled by a
    // single arg call, so a restriction such as "%" is inserted as text and not taken for a place
    // marker.
    members << QString(R"("linux":{%1})").arg(linux.join(','));
    return QString(R"("installDir":{%1})").arg(members.join(','));
}

// Reads the manifest anew, so a call after a filter has run sees the directory that filter stored.
DataModel::InstallationDirectory DirectoryOf(ComponentNode* node)
{
    return node->GetManifest()->GetInstallationDirectory();
}

QString Variable(ComponentNode* node, const QString& name)
{
    return node->metaVariables->GetValue(name, true).toString();
}

// Rebuilds the id the filter derives for a component with a path but no id. The URL form uses "-"
// and "_" in place of "+" and "/", and the padding is dropped: "a" gives "YQ", not "YQ==".
QString Base64Url(const QString& text)
{
    return QString::fromLatin1(
        text.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

class InstallationDirectoryFilterTest : public ::testing::Test
{
protected:
    QString Folder(const QString& name) const { return product.Directory() + "/" + name; }
    void RunDirectoryFilter() { InstallClient::InstallationDirectoryFilter(&product.graph).Execute(); }
    // Without a database there are no recorded directories, so no component can be locked and the
    // folders come from the manifests.
    void RunLockFilter(PackageManagerCommon::DB::CacheDatabase* database = nullptr)
    {
        InstallClient::LockInstallationDirectoryFilter(&product.graph, database, &installerVariables)
            .Execute();
    }

    ProductGraphFixture product;
    // Empty unless a test sets a value before RunLockFilter, which hands the filter a pointer to
    // it.
    MetaVariables::MetaVariablesManager installerVariables;
};

TEST_F(InstallationDirectoryFilterTest, ChildrenTakeSharedOrOwnDirectoriesAndSharedRestrictionsAreMerged)
{
    ComponentNode* root = product.AddProduct(
        "product", ComponentFolders::Dependencies({Dep("plain"), Dep("same"), Dep("own"), Dep("other")}) +
                       "," + Directory("main", Folder("main"), "<>"));
    // Neither id nor path: the parent's directory as it was before merging; its own restrictions go up.
    product.Add("plain", "1.0",
                ComponentFolders::Dependencies({Dep("grandchild")}) + "," + Directory({}, {}, "#"));
    // The grandchild shares plain's directory, so its restriction reaches plain only.
    product.Add("grandchild", "1.0", Directory("main", Folder("x"), "@"));
    // Shares the root's id, so its restrictions are merged upwards; "<" is there already and is
    // not added twice.
    product.Add("same", "1.0", Directory("main", Folder("same"), "&<"));
    product.Add("own", "1.0", Directory({}, Folder("own"), "%"));
    // A different id makes this a directory of its own, so its "!" must not reach the root.
    product.Add("other", "1.0", Directory("elsewhere", Folder("other"), "!"));
    product.Build(root);

    RunDirectoryFilter();

    EXPECT_EQ(DirectoryOf(root).GetId(), "main");
    // The root's own "<>", then "#" from plain, then "&" from same. The "%" and "!" of the
    // separate directories and the grandchild's "@" are absent.
    EXPECT_EQ(DirectoryOf(root).GetPathRestrictions(), "<>#&");
    const DataModel::InstallationDirectory plain = DirectoryOf(product.Node("plain"));
    EXPECT_EQ(plain.GetId(), "main");
    EXPECT_EQ(plain.GetPath().GetPerMachine(), Folder("main"));
    // The parent's "<>" as it was before merging, plus the grandchild's "@". Plain's own "#" went
    // up to the root and does not appear here.
    EXPECT_EQ(plain.GetPathRestrictions(), "<>@");
    ComponentNode* own = product.Node("own");
    // Has a path but no id, so the filter has to derive an id from the object id; the path makes
    // it a directory separate from the root's.
    EXPECT_EQ(DirectoryOf(own).GetId(), Base64Url(own->GetObjectId()));
    EXPECT_EQ(DirectoryOf(own).GetPathRestrictions(), "%");
    EXPECT_EQ(DirectoryOf(product.Node("other")).GetId(), "elsewhere");
    EXPECT_EQ(DirectoryOf(product.Node("other")).GetPathRestrictions(), "!");
}

TEST_F(InstallationDirectoryFilterTest, AnOwnPathWithAForbiddenCharacterIsReportedAndTheFilterGoesOn)
{
    ComponentNode* root =
        product.AddProduct("product", ComponentFolders::Dependencies({Dep("bad"), Dep("good")}) + "," +
                                          Directory("main", Folder("main")));
    // One forbidden character is enough: the path contains "|" but not "<", and the message still
    // lists both.
    product.Add("bad", "1.0", Directory({}, Folder("a|b"), "|<"));
    product.Add("good", "1.0", Directory({}, Folder("good"), "|"));
    product.Build(root);
    LogCapture log;

    RunDirectoryFilter();

    EXPECT_TRUE(log.Contains(
        QString("Component 'bad' contains not allowed symbols '|<' in the path '%1'").arg(Folder("a|b"))));
    EXPECT_FALSE(log.Contains("Component 'good'"));
    // The failure is logged and not thrown: the remaining component still gets its derived id.
    EXPECT_FALSE(DirectoryOf(product.Node("good")).GetId().isEmpty());
}

TEST_F(InstallationDirectoryFilterTest, TheRootsDefaultFolderGetsTheInstanceAndSharingChildrenTakeIt)
{
    ComponentNode* root =
        product.AddProduct("product", ComponentFolders::Dependencies({Dep("shared"), Dep("own")}) + "," +
                                          Directory("main", Folder("main") + "/./studio/"));
    product.Add("shared", "1.0", Directory("main", Folder("ignored")));
    product.Add("own", "1.0", Directory("own.dir", Folder("own")));
    product.Build(root);
    // Must be set before the lock filter runs, as that filter reads it to build the "-second"
    // addition.
    installerVariables.SetValue("InstanceId", "second");
    LogCapture log(true);

    RunDirectoryFilter();
    RunLockFilter();

    // The manifest's "main/./studio/" is cleaned to "main/studio" before the addition. With the
    // trailing slash left in place, "-second" would name a folder inside studio.
    EXPECT_EQ(Variable(root, "InstallDir"), Folder("main/studio") + "-second");
    EXPECT_EQ(Variable(product.Node("shared"), "InstallDir"), Folder("main/studio") + "-second");
    // A component with its own directory id keeps its manifest folder without the instance
    // addition.
    EXPECT_EQ(Variable(product.Node("own"), "InstallDir"), Folder("own"));
    EXPECT_FALSE(root->installDirLocked);
    EXPECT_FALSE(product.Node("shared")->installDirLocked);
    EXPECT_TRUE(log.Contains("Installation directory addition: '-second"));
    EXPECT_TRUE(log.Contains("Installation directory addition: 'No addition"));
}

TEST_F(InstallationDirectoryFilterTest, AFolderSetAlreadyIsKeptAndNotLocked)
{
    ComponentNode* root = product.AddProduct("product", Directory("main", Folder("main")));
    product.Build(root);
    // Three folders compete here: this value, the manifest's and the one recorded for id "main".
    // The value set beforehand wins, and the node stays unlocked although its id is in use.
    root->metaVariables->SetValue("InstallDir", Folder("chosen"));
    TestSupport::CacheRegistration cache(product.Directory() + "/cache.db");
    cache.Register("installed.component", "2.0", "", "component", "main", "/srv/recorded");

    RunLockFilter(&cache.database);

    EXPECT_EQ(Variable(root, "InstallDir"), Folder("chosen"));
    EXPECT_FALSE(root->installDirLocked);
}

TEST_F(InstallationDirectoryFilterTest, ADirectoryIdInUseLocksItsComponentsToTheRecordedFolderAndProduct)
{
    ComponentNode* root =
        product.AddProduct("product", ComponentFolders::Dependencies({Dep("shared"), Dep("unknown")}) + "," +
                                          Directory("main", Folder("manifest-path")));
    product.Add("shared", "1.0", Directory("main", Folder("ignored")));
    product.Add("unknown", "1.0", Directory("fresh", Folder("fresh")));
    product.Build(root);
    TestSupport::CacheRegistration cache(product.Directory() + "/cache.db");
    // Both entries record the same directory id; the component names installed.product as its
    // product, and that is the name the locked nodes must receive.
    cache.Register("installed.product", "1.0", "", "product", "main", "/srv/recorded//studio/", {});
    cache.Register("installed.component", "2.0", "", "component", "main", "/srv/recorded//studio/",
                   "installed.product");

    RunLockFilter(&cache.database);

    for (ComponentNode* node : {root, product.Node("shared")}) {
        EXPECT_TRUE(node->installDirLocked);
        // The recorded folder replaces the manifest's and is cleaned on the way: the double and
        // the trailing slash are gone.
        EXPECT_EQ(Variable(node, "InstallDir"), "/srv/recorded/studio");
        EXPECT_EQ(Variable(node, "ProductLockDirectory"), "installed.product");
    }
    // The id "fresh" is not in the database, so this component keeps its manifest folder and stays
    // unlocked in the same run.
    EXPECT_FALSE(product.Node("unknown")->installDirLocked);
    EXPECT_EQ(Variable(product.Node("unknown"), "InstallDir"), Folder("fresh"));
}

TEST_F(InstallationDirectoryFilterTest, BadDefaultFoldersStopTheFilterWithTheirTexts)
{
    TestSupport::TempSystemRoot machine;
    ASSERT_TRUE(QDir().mkpath(machine.Path("opt")));
    const QString dangling = product.Directory() + "/dangling";
    // QFile::link takes the target first and the link's name second. The target does not exist, so
    // the link leads nowhere.
    ASSERT_TRUE(QFile::link(product.Directory() + "/missing-target", dangling));
    struct Case
    {
        QString path;
        QString message;
    };
    // The place for the path stays open and is filled per case. An empty path shows up as '' at
    // the end.
    const QString incorrect =
        "Incorrect value of default installation directory for node 'product,v=1.0': '%1'";
    // The text tells two kinds of failure apart: an unknown variable is reported without a path,
    // the others with the path that was refused. In the last case the two ".." steps leave opt and
    // then the system root itself, and the message shows the cleaned result: with a root of
    // /tmp/r, it would be /tmp/studio.
    const QList<Case> cases = {
        {"1:/studio", incorrect.arg("")},
        {"", incorrect.arg("")},
        {"[NoSuchVariable]/studio", "Failed to set default installation directory for node 'product,v=1.0'."},
        // A manifest's folder is checked like any folder the installer writes below.
        {machine.Path("opt"), incorrect.arg(machine.Path("opt"))},
        {dangling + "/studio", incorrect.arg(dangling + "/studio")},
        // Products are installed below the system root only.
        {"/srv/studio", incorrect.arg("/srv/studio")},
        {machine.Path("opt/../../studio"), incorrect.arg(QDir::cleanPath(machine.Path("../studio")))},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.path.toStdString());
        ProductGraphFixture graph;
        ComponentNode* root = graph.AddProduct("product", Directory("main", entry.path));
        graph.Build(root);
        try {
            // Runs without a database and without installer variables, so the manifest's folder is
            // the only source and no instance addition can alter the reported path.
            InstallClient::LockInstallationDirectoryFilter(&graph.graph, nullptr, nullptr).Execute();
            // Unlike FAIL, this does not leave the test, so the remaining cases are still checked.
            ADD_FAILURE() << "no failure";
        } catch (const Core::CoreException& e) {
            EXPECT_EQ(e.GetMessage(), entry.message);
        }
    }
}

} // namespace
