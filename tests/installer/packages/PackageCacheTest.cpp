/*
 * Copies a studio package into a cache folder and compares the resulting tree with the files that
 * belong there. The expected list starts from the complete cache, and each case takes away just
 * the names it should lack, so a surplus file fails a test as well as a lost one. Package files
 * are removed only after the package is loaded, and in one case after its graph is loaded too,
 * because what was read before decides what can still be cached. The last test puts a plain file
 * where a folder is needed and checks both ways of failing.
 */
#include "core/exception/IOException.h"
#include "core/log/Log.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "tests/installer/packages/StudioPackageTest.h"
#include "tests/support/FolderTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace BramoInstaller;
using InstallClient::Package;
using TestSupport::LogCapture;

namespace {

// Every file of the studio package that its cache holds, the cached payload of the core included.
QStringList CachedFiles()
{
    // The package's own files are named here one by one; the two files of each component follow
    // from its id.
    QStringList files{"content.json",
                      "extras.json",
                      "extras.json.sig",
                      "packagemanifest.json",
                      "packagemanifest.json.sig",
                      "studio-core-24.1.0.tar.gz"};
    for (const QString& id : TestSupport::StudioPackage::ComponentIds()) {
        files << id + ".manifest.json" << id + ".manifest.json.sig";
    }
    // The list is compared with the tree as a whole, order included, so it has to be sorted.
    files.sort();
    return files;
}

class PackageCacheTest : public TestSupport::StudioPackageTest
{
protected:
    // Writes the payload next to the package's manifests, where the cache step looks for it. The
    // text is arbitrary, but the first test compares the copy with it.
    Package* LoadWithPayload()
    {
        Package* package = LoadStudio(false);
        TestSupport::WriteFile(studio->Path("studio-core-24.1.0.tar.gz"), "core payload");
        return package;
    }
};

TEST_F(PackageCacheTest, TheCacheHoldsTheManifestsTheirSignaturesAndTheCachedPayloads)
{
    Package* package = LoadWithPayload();
    LogCapture log;
    package->CreatePackageCache(root.Path("cache"));
    EXPECT_TRUE(log.Contains("Creating package cache in '" + root.Path("cache") + "'."));
    // The cache makes a folder of its own below the target, named from the id, version and
    // language of the package. CopyPackageTo, used further down, writes straight into the folder
    // it is given.
    const QString folder = root.Path("cache/bramo.studio.product,v=24.1.0.118,l=en-us");
    EXPECT_EQ(TestSupport::TreeOf(folder), CachedFiles());
    QFile copied(folder + "/studio-core-24.1.0.tar.gz");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "core payload");
}

// One way of damaging the package: the files taken from it, the files its copy must then lack, and
// a text the log must hold.
struct CacheCase
{
    const char* name;
    bool loadGraph;
    QStringList removed;
    QStringList missing;
    const char* logged;
};

// GoogleTest finds this function by its name and uses it to show the parameter; without it a
// failure would print the struct as raw bytes.
void PrintTo(const CacheCase& c, std::ostream* out)
{
    *out << c.name;
}

class PackageCacheCaseTest : public PackageCacheTest, public ::testing::WithParamInterface<CacheCase>
{
};

TEST_P(PackageCacheCaseTest, AComponentThatCannotBeReadOrAMissingFileLeavesTheRestCached)
{
    const CacheCase& c = GetParam();
    Package* package = LoadWithPayload();
    // Loading the graph reads the component manifests while their signatures are still there. It
    // must therefore come before the removal below, or the case of a component that was already
    // read could not arise.
    if (c.loadGraph) {
        InstallClient::Product product(package, package->GetPackages().front().get());
        ASSERT_EQ(product.LoadGraph(), Core::ReturnCode::Success);
    }
    for (const QString& file : c.removed) {
        ASSERT_TRUE(QFile::remove(studio->Path(file)));
    }
    LogCapture log;
    const QString target = root.Path("copy");
    package->CopyPackageTo(target);
    // Starts from the full list, so everything the case does not name must still have been copied.
    QStringList expected = CachedFiles();
    for (const QString& file : c.missing) {
        expected.removeAll(file);
    }
    EXPECT_EQ(TestSupport::TreeOf(target), expected);
    EXPECT_TRUE(log.Contains(c.logged));
}

// The first two cases remove the same signature and differ only in whether the graph was loaded:
// without it two files are lacking from the copy, with it just one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageCacheCaseTest,
    ::testing::Values(
        // Its manifest cannot be read without the signature: the whole component is left out.
        CacheCase{"unread component without signature",
                  false,
                  {"bramo.studio.docs.manifest.json.sig"},
                  {"bramo.studio.docs.manifest.json", "bramo.studio.docs.manifest.json.sig"},
                  "Skip caching component '"},
        // Read already: only the missing signature is.
        CacheCase{"read component without signature",
                  true,
                  {"bramo.studio.docs.manifest.json.sig"},
                  {"bramo.studio.docs.manifest.json.sig"},
                  ""},
        CacheCase{"missing cached payload",
                  false,
                  {"studio-core-24.1.0.tar.gz"},
                  {"studio-core-24.1.0.tar.gz"},
                  "cannot be cached, because the file does not exist."}));

TEST_F(PackageCacheTest, AnUnusableTargetFailsWithTheCacheMessage)
{
    Package* package = LoadWithPayload();
    // A file in the place of the folder makes the copy fail whatever rights the test runs with,
    // which a folder without write permission would not do for root.
    TestSupport::WriteFile(root.Path("occupied"), "a file, not a folder");
    EXPECT_THROW(package->CopyPackageTo(root.Path("occupied")), Core::IO::IOException);

    TestSupport::WriteFile(root.Path("cache"), "a file, not a folder");
    // The list of user interface errors is shared by the whole process. Emptying it first makes
    // sure that the message found at the end comes from this call.
    Core::Log::ClearUserInterfaceErrors();
    const QString message = "Failed to create package cache.\nCheck free disk space and permissions on "
                            "installer cache directory.";
    // Written out instead of using EXPECT_THROW because the text of the exception is checked too.
    // The same text must also reach the user interface errors.
    try {
        package->CreatePackageCache(root.Path("cache"));
        ADD_FAILURE() << "no exception";
    } catch (const Core::CoreException& failure) {
        EXPECT_EQ(failure.GetMessage(), message);
    }
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(message));
}

} // namespace
