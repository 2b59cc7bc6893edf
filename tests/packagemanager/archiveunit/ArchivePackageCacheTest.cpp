/*
 * Runs the built Mervik as a process on a simulated machine and judges it by exit code, log text
 * and the files left behind. A test adjusts the small package of the base fixture, has it written
 * out together with its manifest, and passes the manifest path to one run after another. The
 * package must be written before the first run, and the log is read right after the run it belongs
 * to. Two derived fixtures reuse this path: one feeds in a table of unit failures, the other adds
 * a download cache that several instances can refer to.
 */
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Names the package's folder in both the package cache and the download cache. It has to agree
// with the identity in the generated manifest: with a wrong name, the checks that a folder is
// absent would pass without testing anything.
const QString ObjectId = QStringLiteral("bramo.pkg,v=1.0,l=en-us");

// The package and download caches of archive packages, and the failures of the install unit, with the
// built Mervik.
class ArchivePackageCacheTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a machine
    // that could not be prepared.
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    static MervikPackage Package()
    {
        // A single executable file is enough here: its presence under opt/pkg tells whether the
        // unit's work was done, kept or undone.
        MervikPackage package;
        package.items = {ArchiveItem::File(QStringLiteral("bin/tool"), "tool\n", 0755)};
        return package;
    }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    QString PackageCache() const { return mervik.DataFolder() + QStringLiteral("/packages/") + ObjectId; }

    MervikMachine mervik;
};

TEST_F(ArchivePackageCacheTest, OnlyPayloadsMarkedForCachingAreKeptAndRemovalStillSucceedsWithoutTheOthers)
{
    // Caching is switched off for the archive itself and on for the extra payload below, so one
    // run covers both settings.
    MervikPackage package = Package();
    package.cache = false;
    const QString folder = Path(QStringLiteral("pkg"));
    // The file must be on disk before the next statement, which computes its hash for the manifest
    // entry.
    WriteFile(folder + QStringLiteral("/notes.txt"), "notes\n");
    package.extraPayloads = {QStringLiteral(R"({"fileName": "notes.txt", "sha256": "%1", "cache": true})")
                                 .arg(Sha256HexOfFile(folder + QStringLiteral("/notes.txt")))};
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(PackageCache() + QStringLiteral("/notes.txt")));
    EXPECT_FALSE(QFileInfo::exists(PackageCache() + QStringLiteral("/data.zip")));

    // The installer's copy of the package is gone by the time the package is removed.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/data.zip")));
    // With the archive neither cached nor in the source folder, removal cannot look inside it and
    // has to work from what the installation recorded.
    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/bin/tool"))));
    EXPECT_FALSE(QFileInfo::exists(PackageCache()));
}

TEST_F(ArchivePackageCacheTest, ACacheFolderThatCannotBeWrittenLeavesNoFileOfThePackage)
{
    // The package caches lie below a regular file: the list of extracted files cannot be written.
    const QString blocker = Path(QStringLiteral("blocker"));
    // Creating a folder below a regular file fails whatever the user's rights are, so the test
    // also holds when run as root, where a read-only folder would not stop the write.
    WriteFile(blocker, "not a folder");
    // The replaced manager manifest moves only the package caches below the blocker (%2). The
    // database stays in the usual data folder (%1), so it is not the part that fails. The file is
    // written through the signing helper because its content changes.
    ASSERT_TRUE(mervik.WriteSignedFile(mervik.ManagerManifest(), QStringLiteral(R"({
        "id": "bramo.mervik", "version": "3.2.0", "type": "packagemanager",
        "dataBaseLocation": {"perMachine": "%1/cache.db", "perUser": "%1/cache.db"},
        "unifiedPackagesCacheLocation": {"perMachine": "%2/packages", "perUser": "%2/packages"}})")
                                                                     .arg(mervik.DataFolder(), blocker)
                                                                     .toUtf8()));
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), Package());
    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    EXPECT_EQ(result.exitCode, 18) << result.standardError.toStdString();
    // The archive itself is intact, so files may already have been extracted when the list fails;
    // none of them may remain.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/bin/tool"))));
}

TEST_F(ArchivePackageCacheTest, AFailedCacheCopyRollsBackTheExtractedFiles)
{
    // A folder where the cached signature belongs makes the copy into the package cache fail after the
    // unit has extracted its files; the rollback of the cache step empties the cache folder first.
    WriteFile(PackageCache() + QStringLiteral("/manifest.json.sig/keep"), "in the way\n");
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), Package());
    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    // Just a non-zero code is required; what matters is the state after the rollback.
    EXPECT_NE(result.exitCode, 0) << result.standardError.toStdString();
    // The rollback has to reach back past the failed copy to the unit's own step, which had
    // already succeeded.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/bin/tool"))))
        << mervik.LatestLog().toStdString();
}

// One row of the failure table: how the payload is named, how the run is started and what must
// come of it.
struct UnitFailureCase
{
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // Changes only the archive's file name; the items packed into it stay the same.
    const char* payloadName;
    QStringList extraArguments;
    int exitCode;
    const char* logLine;
    // Kept apart from the exit code because the two can differ: an ignored error ends with 0 and
    // still installs nothing.
    bool installs;
};

// Takes the parameter through WithParamInterface because the base already derives from
// testing::Test; TestWithParam would bring in that class a second time.
class ArchiveUnitFailureTest : public ArchivePackageCacheTest,
                               public ::testing::WithParamInterface<UnitFailureCase>
{
};

TEST_P(ArchiveUnitFailureTest, EndsTheInstallAsTheRunAsks)
{
    MervikPackage package = Package();
    package.payloadName = QString::fromLatin1(GetParam().payloadName);
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    PackageRunOptions options;
    options.extraArguments = GetParam().extraArguments;
    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest, options);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    // A substring search, so a row may include the severity prefix, as the ignored case does, or
    // leave it out.
    EXPECT_TRUE(log.contains(QString::fromLatin1(GetParam().logLine))) << log.toStdString();
    EXPECT_EQ(QFileInfo::exists(Path(QStringLiteral("opt/pkg/bin/tool"))), GetParam().installs);
}

// The first two rows differ only in --ignore-errors. The name data.tar.gz is refused both times
// and logged, but the exit code is 12 without the option and 0 with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveUnitFailureTest,
    ::testing::Values(
        UnitFailureCase{"UnsupportedArchiveType",
                        "data.tar.gz",
                        {},
                        12,
                        "Failed to initialize archive install unit (types 'zip', 'tgz').",
                        false},
        UnitFailureCase{"UnsupportedArchiveTypeIgnored",
                        "data.tar.gz",
                        {QStringLiteral("--ignore-errors")},
                        0,
                        "ERROR : Failed to initialize archive install unit (types 'zip', 'tgz').",
                        false},
        // A zip archive under a tgz name is still an archive payload: the handler knows it by its content.
        UnitFailureCase{"ZipUnderTgzName",
                        "data.tgz",
                        {},
                        0,
                        "Unified package is installed and registered in DB.",
                        true}),
    [](const ::testing::TestParamInfo<UnitFailureCase>& info) { return std::string(info.param.name); });

// Adds a download cache and an installer cache root, for tests of when removing a package may also
// delete the downloads.
class DownloadCacheTest : public ArchivePackageCacheTest
{
protected:
    QString Downloads() { return Path(QStringLiteral("var/cache/downloads")); }
    QString InstallerCache() { return Path(QStringLiteral("var/cache/installer")); }

    void SetUp() override
    {
        ArchivePackageCacheTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(InstallerCache() + QStringLiteral("/instances/side")));
        // The content is not a real archive. The tests only look at whether this file stays or
        // goes, while the installed files come from the package written next.
        WriteFile(Downloads() + QLatin1Char('/') + ObjectId + QStringLiteral("/data.zip"), "downloaded");
        manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), Package());
    }

    // Without a name the run belongs to the default instance. With "side" it gets --instance side,
    // the folder opt/side and the folder id sidedir, so both installations can exist next to each
    // other.
    PackageRunOptions Options(const QString& instance = QString())
    {
        PackageRunOptions options;
        options.extraArguments = {QStringLiteral("--download-cache"), Downloads(),
                                  QStringLiteral("--property"),
                                  QStringLiteral("InstallerCacheRootPath=") + InstallerCache()};
        if (!instance.isEmpty()) {
            options.extraArguments += {QStringLiteral("--instance"), instance};
            options.installDir = QStringLiteral("opt/") + instance;
            options.installDirId = instance + QStringLiteral("dir");
        }
        return options;
    }

    QString manifest;
};

TEST_F(DownloadCacheTest, TheLastPackageOfADownloadCacheTakesItAlong)
{
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest, Options()).exitCode, 0);
    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest, Options());
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Package'a download cache dir is removed.")));
    // The whole downloads folder is gone, not just the subfolder of this package.
    EXPECT_FALSE(QFileInfo::exists(Downloads()));
}

TEST_F(DownloadCacheTest, ADownloadCacheThatAnotherInstanceRefersToIsKept)
{
    ASSERT_EQ(
        mervik.RunPackage(QStringLiteral("install"), manifest, Options(QStringLiteral("side"))).exitCode, 0);
    // The named instance keeps a database of its own. Removal from the default instance has to
    // find the reference there, so the test makes sure first that the file exists.
    ASSERT_TRUE(QFileInfo::exists(mervik.DataFolder() + QStringLiteral("/instances/side/cache.db")));
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), manifest, Options()).exitCode, 0);

    // Removes the package from the default instance only; "side" still refers to the same download
    // path.
    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest, Options());
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Found a reference to download cache, instance: 'side'")))
        << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Download cache path is shared between instances. Cannot be removed")));
    EXPECT_TRUE(QFileInfo::exists(Downloads() + QLatin1Char('/') + ObjectId + QStringLiteral("/data.zip")));
    // Keeping the downloads must not hold back the removal itself: the default instance loses its
    // files and the other one keeps its own.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/bin/tool"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("opt/side/bin/tool"))));
}

} // namespace
} // namespace BramoInstaller::TestSupport
