/*
 * Writes small packages to disk, loads them and checks what Package and Product make of them:
 * nodes for the components, a graph for the product, or a logged error. The manifests are built
 * from the innermost outward, since an including document carries the checksum of what it
 * includes, and the package manifest is signed last. Tests add that manifest's path to a
 * UnifiedObjectsPool, which owns the resulting Package, and then drive loading through a Product
 * that is given a plain pointer to it. The second group of tests takes the same path over the
 * larger studio package of the shared fixture.
 */
#include "installer/packages/Package.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/installer/packages/StudioPackageTest.h"
#include "tests/support/ComponentFolders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace BramoInstaller;
using InstallClient::ComponentNode;
using InstallClient::Package;
using InstallClient::Product;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;
using TestSupport::StudioPackage;

namespace {

// A product package in a folder: a signed packagemanifest.json with the product "studio", including
// content.json by its checksum, which lists the components by the checksums of their manifests; payload
// names are plain file names, so each component's manifest is "<id>.manifest.json" beside the content
// manifest. content.json includes extras.json, which lists one more component.
class PackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // usable root folder and a trusted authority.
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
    }

    QString Folder() const { return root.Path("package"); }

    // The component's folder and its entry for a content manifest.
    QString Component(const QString& id, const QString& members = {}, bool withManifestPayload = true)
    {
        // These bytes are the single source for the file, its size and its checksum. Formatting
        // the JSON a second time for the payload entry could make them disagree.
        const QByteArray json = ComponentFolders::ManifestJson(id, "1.0", members);
        TestSupport::WriteFile(QDir(Folder()).filePath(id + ".manifest.json"), json);
        // Without the manifest payload the entry names only a data archive with a dummy checksum.
        // The manifest file itself is still written above, so a load that fails does so because of
        // what the content manifest lists, not because a file is absent from the folder.
        const QString payload =
            withManifestPayload ? QStringLiteral(R"({"fileName":"%1.manifest.json","size":%2,"sha256":"%3"})")
                                      .arg(id)
                                      .arg(json.size())
                                      .arg(TestSupport::Sha256Hex(json))
                                : QStringLiteral(R"({"fileName":"%1-data.tar.gz","sha256":"abc"})").arg(id);
        // The two-argument arg fills both places in one pass, so a percent sign inside the payload
        // text is not taken for a placeholder.
        return QStringLiteral(R"({"id":"%1","version":"1.0","type":"component","payloads":[%2]})")
            .arg(id, payload);
    }

    // The file name serves as both id and payload name. The bytes must be exactly those written
    // under that name, because their checksum goes into the entry.
    static QString Include(const QString& fileName, const QByteArray& bytes)
    {
        return QStringLiteral(R"({"id":"%1","version":"1.0","type":"contentmanifest","payloads":[)"
                              R"({"fileName":"%1","sha256":"%2"}]})")
            .arg(fileName, TestSupport::Sha256Hex(bytes));
    }

    // Both lists hold finished JSON objects that are joined with commas; an empty list gives a
    // valid empty array, as for extras.json, which includes nothing.
    static QByteArray Content(const QString& id, const QStringList& packages,
                              const QStringList& includes = {})
    {
        return QStringLiteral(
                   R"({"id":"%1","version":"1.0","type":"contentmanifest","manifestVersion":"1.0",)"
                   R"("includes":[%2],"packages":[%3]})")
            .arg(id, includes.join(','), packages.join(','))
            .toUtf8();
    }

    // Writes the package; answers the path of its manifest.
    QString Write(bool coreHasManifest = true)
    {
        // Composing this text also writes docs.manifest.json, because Component creates the file
        // as a side effect. The array is then both hashed into content.json and saved to disk,
        // which keeps the two in step.
        const QByteArray extras = Content("extras", {Component("docs")});
        TestSupport::WriteFile(QDir(Folder()).filePath("extras.json"), extras);
        // The studio needs core and recommends docs. Docs is listed in extras.json, so the
        // dependency crosses from one content manifest into another.
        const QString studioDeps =
            ComponentFolders::Dependencies({ComponentFolders::Dependency("core", "[1.0]", "required"),
                                            ComponentFolders::Dependency("docs", "[1.0]", "recommended")});
        // The text before studioDeps ends in a comma because both parts are spliced as members
        // into the same JSON object.
        const QByteArray content = Content(
            "content",
            {Component("studio", R"("visible":true,)" + studioDeps), Component("core", {}, coreHasManifest)},
            {Include("extras.json", extras)});
        TestSupport::WriteFile(QDir(Folder()).filePath("content.json"), content);
        const QByteArray package =
            QStringLiteral(
                R"({"id":"bramo.package","version":"1.0","type":"packagemanifest","manifestVersion":"1.0",)"
                R"("buildDate":"2024-05-17T10:30:00Z","productDisplayVersion":"2024.1",)"
                R"("productLineId":"bramo.studio","productLineName":"Bramo Studio",)"
                R"("productLineVersion":"2024","productRelease":"gold",)"
                R"("packages":[{"id":"studio","version":"1.0","type":"product"}],"includes":[%1]})")
                .arg(Include("content.json", content))
                .toUtf8();
        const QString path = QDir(Folder()).filePath("packagemanifest.json");
        TestSupport::WriteFile(path, package);
        // Signing comes after the write since the signature covers the finished file. EXPECT is
        // used because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(authority.Sign(path, path + ".sig"));
        return path;
    }

    // Must stay declared before the authority, whose initializer asks the root for a path; members
    // are initialized in order of declaration.
    TestSupport::TempSystemRoot root;
    TestSupport::TestCertificateAuthority authority{root.Path("ca")};
    std::shared_ptr<MetaVariables::MetaVariablesManager> installer =
        std::make_shared<MetaVariables::MetaVariablesManager>();
};

// Follows a successful load from the manifest path to the graph, then loads again to show what is
// repeated and what is kept. The pool is declared before the product, so the product is destroyed
// while its package still exists.
TEST_F(PackageTest, TheContentOfThePackageBecomesItsNodesAndTheProductItsGraph)
{
    InstallClient::UnifiedObjectsPool<Package> packages;
    LogCapture log;
    Package* package = packages.Add(Write(), installer);
    // An object id is the id and version, followed by the language only when there is one; this
    // package has none.
    EXPECT_EQ(package->GetObjectId(), "bramo.package,v=1.0");
    ASSERT_EQ(package->GetPackages().size(), 1);
    Product product(package, package->GetPackages().front().get());
    int started = 0;
    // Connected before the first load, because a signal sent earlier would be missed. The lambda
    // counts into a local variable that outlives both loads.
    QObject::connect(&product, &Product::ProductDataLoadingStarted, [&started]() { ++started; });

    EXPECT_EQ(product.LoadGraph(), Core::ReturnCode::Success);
    for (const char* id : {"docs", "studio", "core"}) {
        EXPECT_TRUE(
            log.Contains(QStringLiteral("<LoadContent>: Append component '%1,v=1.0' with manifest path '%2'.")
                             .arg(id, QDir(Folder()).filePath(QStringLiteral("%1.manifest.json").arg(id)))))
            << id;
    }
    // Two components come from content.json and one from the included extras.json, 2 + 1 = 3, all
    // in the one pool of the package.
    EXPECT_EQ(package->GetNodes().GetCount(), 3);
    EXPECT_EQ(started, 1);
    ASSERT_NE(product.GetGraph(), nullptr);
    // The required core and the recommended docs both become children of the studio root, so the
    // kind of dependency does not keep a node out.
    EXPECT_EQ(product.GetGraph()->root->children.size(), 2u);
    // The header now comes from the root node's manifest.
    EXPECT_EQ(product.GetManifest(), product.GetGraph()->root->GetLoadedManifest());
    // The list is compared in order: the including manifest comes before the one it includes.
    EXPECT_EQ(package->GetUnifiedPackagesPaths(),
              (QStringList{QDir(Folder()).filePath("content.json"), QDir(Folder()).filePath("extras.json")}));

    // A second load reads the content again but keeps the graph.
    ComponentNode* rootNode = product.GetGraph()->root;
    EXPECT_EQ(product.LoadGraph(), Core::ReturnCode::Success);
    EXPECT_EQ(product.GetGraph()->root, rootNode);
    // The signal belongs to building the graph, so the second load, which keeps the graph, leaves
    // the count at 1.
    EXPECT_EQ(started, 1);
    // Each load processes content.json and extras.json once, so two loads leave 2 x 2 = 4
    // messages.
    EXPECT_EQ(log.Messages().filter("Content recursive loading. Processing manifest:").size(), 4);
}

// Core's entry lacks its manifest payload, which makes loading the content fail. LoadGraph reports
// that as a return code and not as an exception, and the cause reaches both the user interface
// errors and the log.
TEST_F(PackageTest, AComponentWithoutItsManifestFailsTheGraphLoad)
{
    InstallClient::UnifiedObjectsPool<Package> packages;
    Package* package = packages.Add(Write(false), installer);
    Product product(package, package->GetPackages().front().get());
    // The error list is reached through Core::Log and not through an object of this test, so it is
    // emptied first; an older entry with the same text would otherwise satisfy the check below.
    Core::Log::ClearUserInterfaceErrors();
    LogCapture log;
    EXPECT_EQ(product.LoadGraph(), Core::ReturnCode::Error);
    const QString missing = "<LoadContent>: Missing manifest.json in package payloads in content manifest.";
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(missing));
    EXPECT_TRUE(
        log.Contains("Failed to load package of product with id: 'studio', version: '1.0' and language: '', "
                     "error: '" +
                     missing + "'"));
    // The failed package load is followed by a second message from the graph step, so one cause
    // leaves two log entries.
    EXPECT_TRUE(
        log.Contains("Can't create graph for package of product with id: 'studio', version: '1.0' and "
                     "language: '', because package failed to load content."));
}

// Covers refusals at three stages: adding a package without its signature, asking a loaded package
// for a product it does not have, and loading a product that has no package.
TEST_F(PackageTest, AnUnsignedPackageIsNotAddedAndAnUnknownProductHasNoGraph)
{
    const QString path = Write();
    QFile::remove(path + ".sig");
    InstallClient::UnifiedObjectsPool<Package> packages;
    EXPECT_THROW(packages.Add(path, installer), Core::CoreException);
    EXPECT_EQ(packages.GetCount(), 0);

    // Signing the same path again is enough for it to be accepted, which shows that the earlier
    // refusal left nothing behind in the pool.
    ASSERT_TRUE(authority.Sign(path, path + ".sig"));
    Package* package = packages.Add(path, installer);
    package->LoadContent();
    // The content is loaded by now, so the null answer is due to the unknown id and not to an
    // empty package.
    EXPECT_EQ(package->CreateProductGraph("ghost", Core::Version("1.0"), ""), nullptr);
    Product ghost(package, package->GetPackages().front().get());
    LogCapture log;
    // A null package is accepted at construction and reported only on loading; the message still
    // names the product, from the entry passed as second argument.
    Product none(nullptr, package->GetPackages().front().get());
    EXPECT_EQ(none.LoadPackage(), Core::ReturnCode::Error);
    EXPECT_TRUE(log.Contains("Can't load package of product with id: 'studio', version: '1.0' and language: "
                             "'', because package is nullptr"));
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class StudioPackageLoadTest : public TestSupport::StudioPackageTest
{
};

TEST_F(StudioPackageLoadTest, EveryComponentOfTheStudioIsAppendedAndTheProductGraphBuilt)
{
    Package* package = AddStudio();
    Product product(package, package->GetPackages().front().get());
    // Capture starts after AddStudio, so the append messages checked below must come from
    // LoadGraph.
    LogCapture log;
    ASSERT_EQ(product.LoadGraph(), Core::ReturnCode::Success);
    // Runs parallel to StudioPackage::ComponentIds(): position i in both lists must mean the same
    // component, so a change of order there has to be made here too. Runtime and eclipse have no
    // language part.
    const QStringList objectIds{"bramo.runtime,v=24.0.3", "bramo.studio.core,v=24.1.0.118,l=en-us",
                                "bramo.studio.docs,v=24.1.0.118,l=en-us", "bramo.studio.eclipse,v=24.1.0.118",
                                "bramo.studio,v=24.1.0.118,l=en-us"};
    for (int i = 0; i < objectIds.size(); ++i) {
        const QString id = StudioPackage::ComponentIds().at(i);
        EXPECT_TRUE(
            log.Contains(QStringLiteral("<LoadContent>: Append component '%1' with manifest path '%2'.")
                             .arg(objectIds.at(i), studio->ComponentManifestPath(id))))
            << id.toStdString();
    }
    EXPECT_EQ(package->GetNodes().GetCount(), 5);
    ASSERT_NE(product.GetGraph(), nullptr);
    EXPECT_EQ(product.GetId(), "bramo.studio");
    EXPECT_EQ(product.GetManifest()->GetType(), DataModel::ManifestType::Product);
    EXPECT_EQ(package->GetUnifiedPackagesPaths(),
              (QStringList{studio->Path("content.json"), studio->Path("extras.json")}));
}

// The argument names the component whose manifest payload is left out. One such component fails
// the whole load, and no partial graph is left on the product.
TEST_F(StudioPackageLoadTest, AComponentWithoutManifestPayloadFailsTheGraphLoad)
{
    Package* package = AddStudio("bramo.studio.core");
    Product product(package, package->GetPackages().front().get());
    LogCapture log;
    EXPECT_EQ(product.LoadGraph(), Core::ReturnCode::Error);
    EXPECT_TRUE(
        log.Contains("Failed to load package of product with id: 'bramo.studio', version: '24.1.0.118' and "
                     "language: 'en-us', error: '<LoadContent>: Missing manifest.json in package payloads "
                     "in content manifest.'"));
    EXPECT_EQ(product.GetGraph(), nullptr);
}

} // namespace
