// A payload download that breaks while the shipped installer installs a product from a loopback server:
// the silent run reports the failure once, rolls back what it had installed and ends only then, with no
// sanitizer report; once the server works again the same install succeeds. A disk that is full where the
// run writes is reported as a full disk.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FullVolume.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SampleState.h"
#include "tests/support/SqliteCli.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

constexpr rlim_t MiB = 1024 * 1024;

// Installs the second product from the signed package manifest alone: the installer fetches the rest from
// the loopback server.
class ServedProductTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsListening());
        ASSERT_NO_FATAL_FAILURE(machine.InstallSample());
        const QString repository =
            machine.MakeOtherProduct(QStringLiteral("served"), server.Url(QStringLiteral("/product")));
        ASSERT_FALSE(repository.isEmpty());
        server.AddFolder(QStringLiteral("/product"), repository);
        package = machine.Work(QStringLiteral("served-package"));
        QDir().mkpath(package);
        for (const QString& name :
             {QStringLiteral("packagemanifest.json"), QStringLiteral("packagemanifest.json.sig")}) {
            ASSERT_TRUE(QFile::copy(repository + QLatin1Char('/') + name, package + QLatin1Char('/') + name));
        }
    }
    QStringList InstalledFiles() const
    {
        QStringList files;
        QDirIterator found(machine.Path(QStringLiteral("opt/bramo-other")), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) {
            files << found.next();
        }
        return files;
    }
    QString Rows(const QString& query) const
    {
        return RunSqlite(machine.Path(QStringLiteral("var/lib/mervik/cache.db")), query)
            .join(QLatin1Char(' '));
    }
    QString UninstallEntry() const
    {
        return RunSqlite(machine.Path(QStringLiteral("var/lib/bramo/registry/machine.db")),
                         QStringLiteral("SELECT name FROM registry_keys WHERE name = 'BramoOther';"))
            .join(QLatin1Char(' '));
    }
    // A failed run: exit code 1, no sanitizer report, nothing of the product left, the sample untouched.
    void ExpectFailedWithNothingLeft(const ProcessResult& failed) const
    {
        const std::string output = (failed.standardOutput + failed.standardError).toStdString();
        EXPECT_EQ(failed.exitCode, 1) << output;
        EXPECT_FALSE(failed.standardError.contains("AddressSanitizer")) << output;
        EXPECT_FALSE(failed.standardError.contains("runtime error")) << output;
        EXPECT_EQ(InstalledFiles(), QStringList()) << output;
        EXPECT_EQ(Rows(QStringLiteral("SELECT id FROM component WHERE id LIKE 'bramo.other%';")), QString());
        EXPECT_EQ(UninstallEntry(), QString());
        EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM component WHERE id LIKE 'bramo.sample%';")),
                  QStringLiteral("6"));
    }
    void ExpectALaterInstallWorks()
    {
        const ProcessResult again = machine.InstallOther(package, true);
        EXPECT_EQ(again.exitCode, 0) << (again.standardOutput + again.standardError).toStdString();
        EXPECT_FALSE(InstalledFiles().isEmpty());
        EXPECT_EQ(UninstallEntry(), QStringLiteral("BramoOther"));
    }
    // The installer run with the folder on a volume that is already full.
    ProcessResult InstallOverFullFolder(const QString& folder)
    {
        return machine.Program(FullVolume::Program(),
                               FullVolume::Arguments(folder, machine.InstallerProgram(),
                                                     SampleJobMachine::OtherInstallArguments(package)),
                               true);
    }

    SampleJobMachine machine;
    LoopbackHttpServer server;
    QString package;
};

struct BrokenDownload
{
    const char* name;
    const char* payload; // below the served product folder
    HttpFault fault;
    const char* code;      // the download's result, as the installer's log names it
    QStringList arguments; // further arguments of the failing run
};

void PrintTo(const BrokenDownload& broken, std::ostream* out)
{
    *out << broken.name;
}

class DownloadFailureRollbackTest : public ServedProductTest,
                                    public ::testing::WithParamInterface<BrokenDownload>
{
};

TEST_P(DownloadFailureRollbackTest, TheRunEndsAfterTheRollbackWithNothingOfTheProductLeft)
{
    const QString payload = QStringLiteral("/product/") + QLatin1String(GetParam().payload);
    server.SetFault(payload, GetParam().fault);

    ProcessResult failed;
    {
        // A download that ran away would stop here, failing the test, rather than fill the disk.
        FileSizeLimit guard(256 * MiB);
        ASSERT_TRUE(guard.IsActive());
        failed = machine.InstallOther(package, true, GetParam().arguments);
    }

    const std::string output = (failed.standardOutput + failed.standardError).toStdString();
    ExpectFailedWithNothingLeft(failed);
    // One failure, one answer: the failed file or the lost connection, never both.
    const int answers = failed.standardOutput.count("A file could not be downloaded") +
                        failed.standardOutput.count("The connection to the download server was lost");
    EXPECT_EQ(answers, 1) << output;
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("is failed with code '%1'").arg(GetParam().code)))
        << output;

    server.SetFault(payload, HttpFault::None);
    ExpectALaterInstallWorks();
}

const char* const Themes = "bramo.other.themes/bramo.other.themes.cup";
const char* const Docs = "bramo.other.hello.docs/bramo.other.hello.docs.tgz";

INSTANTIATE_TEST_SUITE_P(
    Faults, DownloadFailureRollbackTest,
    ::testing::Values(
        BrokenDownload{"BodyCutShort", Themes, HttpFault::CloseEarly, "RC_CONNECTION_SETUP_ERROR", {}},
        BrokenDownload{"ServerError", Docs, HttpFault::InternalError, "RC_REQUESTED_CONTENT_ERROR", {}},
        BrokenDownload{"ConnectionReset", Themes, HttpFault::ResetMidBody, "RC_CONNECTION_SETUP_ERROR", {}},
        // Half the body, then silence: given up once the run's download time-out has passed.
        BrokenDownload{"Stall",
                       Docs,
                       HttpFault::Stall,
                       "RC_CONNECTION_SETUP_ERROR",
                       {QStringLiteral("--download-timeout"), QStringLiteral("2000")}},
        BrokenDownload{"RedirectLoop", Themes, HttpFault::RedirectToHttp, "RC_CONNECTION_SETUP_ERROR", {}},
        // No length and no end: cut off at the size the payload's manifest gives.
        BrokenDownload{"EndlessBody", Docs, HttpFault::EndlessBody, "RC_REQUESTED_CONTENT_ERROR", {}}),
    [](const ::testing::TestParamInfo<BrokenDownload>& info) { return std::string(info.param.name); });

class FullDiskInstallTest : public ServedProductTest
{
protected:
    void SetUp() override
    {
        if (!FullVolume::IsAvailable()) {
            GTEST_SKIP() << "this machine makes no user and mount namespaces, so no full volume";
        }
        ServedProductTest::SetUp();
    }
    // A failed run with nothing left, refused by the free disk space check for the folder, which has what
    // the available text says.
    void ExpectRefusedForSpaceOn(const ProcessResult& failed, const QString& folder,
                                 const QString& available = QStringLiteral("0 Bytes")) const
    {
        const std::string output = (failed.standardOutput + failed.standardError).toStdString();
        ExpectFailedWithNothingLeft(failed);
        EXPECT_TRUE(failed.standardOutput.contains("Not enough disk space")) << output;
        EXPECT_TRUE(
            failed.standardOutput.contains(QStringLiteral("There is not enough space on %1: %2 available")
                                               .arg(QDir::toNativeSeparators(folder), available)
                                               .toUtf8()))
            << output;
    }
};

struct SmallVolume
{
    const char* name;
    const char* folder; // below the system root
    qint64 size;
    const char* available; // as the free disk space check writes it
};

void PrintTo(const SmallVolume& volume, std::ostream* out)
{
    *out << volume.name;
}

class SmallVolumeInstallTest : public FullDiskInstallTest, public ::testing::WithParamInterface<SmallVolume>
{
};

// The folder is an empty volume of its own that holds more bytes than the product puts there, but not the
// blocks its files take, each file at least one: the free disk space check refuses before any payload is
// fetched, and names the folder.
TEST_P(SmallVolumeInstallTest, AVolumeThatCannotHoldTheFilesIsRefusedBeforeAnythingIsFetched)
{
    const QString folder = machine.Path(QLatin1String(GetParam().folder));
    ASSERT_TRUE(QDir().mkpath(folder));

    const ProcessResult failed = machine.Program(
        FullVolume::Program(),
        FullVolume::Arguments(folder, GetParam().size, GetParam().size, machine.InstallerProgram(),
                              SampleJobMachine::OtherInstallArguments(package)),
        true);

    const std::string output = (failed.standardOutput + failed.standardError).toStdString();
    ExpectRefusedForSpaceOn(failed, folder, QLatin1String(GetParam().available));
    for (const RecordedRequest& request : server.Requests()) {
        EXPECT_FALSE(request.method == "GET" && request.path.contains(QStringLiteral("/bramo.other.")) &&
                     !request.path.contains(QStringLiteral("manifest.json")))
            << request.path.toStdString() << "\n"
            << output;
    }
    ExpectALaterInstallWorks();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SmallVolumeInstallTest,
    ::testing::Values(SmallVolume{"InstallationFolder16K", "opt/bramo-other", 16 * 1024, "16 KB"},
                      SmallVolume{"InstallationFolder24K", "opt/bramo-other", 24 * 1024, "24 KB"},
                      SmallVolume{"PackageCache32K", "var/lib/mervik/packages", 32 * 1024, "32 KB"}),
    [](const ::testing::TestParamInfo<SmallVolume>& info) { return std::string(info.param.name); });

// The installer's single-instance lock lies in the user's runtime folder; with its disk full the run says so
// rather than that another installation runs.
TEST_F(FullDiskInstallTest, ALockFileThatCannotBeWrittenIsReportedAsAFullDisk)
{
    const ProcessResult failed = InstallOverFullFolder(machine.Work(QStringLiteral("runtime")));

    const std::string output = (failed.standardOutput + failed.standardError).toStdString();
    ExpectFailedWithNothingLeft(failed);
    EXPECT_TRUE(failed.standardOutput.contains("Not enough disk space")) << output;
    EXPECT_TRUE(failed.standardOutput.contains("there is no space left on its disk")) << output;
    EXPECT_FALSE(failed.standardOutput.contains("Another installation is in progress")) << output;
    ExpectALaterInstallWorks();
}

// The payloads go below the download cache that the sample's install fixed. With its disk full the run stops
// before anything is fetched or installed, on the free disk space check, which names the folder; the probe of
// the folder's permissions, refused by the full disk as well, adds no claim of missing rights.
TEST_F(FullDiskInstallTest, AFullDownloadCacheIsReportedAsAFullDisk)
{
    const QString cache = Rows(QStringLiteral("SELECT DISTINCT download_cache_path FROM package;"));
    ASSERT_FALSE(cache.isEmpty());
    ASSERT_FALSE(cache.contains(QLatin1Char(' '))) << cache.toStdString();
    ASSERT_TRUE(QDir().mkpath(cache));

    const ProcessResult failed = InstallOverFullFolder(cache);

    const std::string output = (failed.standardOutput + failed.standardError).toStdString();
    ExpectRefusedForSpaceOn(failed, cache);
    EXPECT_FALSE(failed.standardOutput.contains("Missing permissions")) << output;
    EXPECT_FALSE(failed.standardOutput.contains("You are not allowed to write")) << output;
    ExpectALaterInstallWorks();
}

// The product's own folder is a volume of its own, and a full one. What the product's payloads put there is
// counted on that volume, so the free disk space check refuses before anything is fetched or installed, and
// names the folder.
TEST_F(FullDiskInstallTest, AFullInstallationFolderIsReportedBeforeAnythingIsFetched)
{
    const QString folder = machine.Path(QStringLiteral("opt/bramo-other"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const ProcessResult failed = InstallOverFullFolder(folder);

    const std::string output = (failed.standardOutput + failed.standardError).toStdString();
    ExpectRefusedForSpaceOn(failed, folder);
    EXPECT_EQ(server.CountRequests("GET", QStringLiteral("/product/") + QLatin1String(Docs)), 0) << output;
    ExpectALaterInstallWorks();
}

struct FullCache
{
    const char* name;
    qint64 size; // of the volume; 0 for the full volume of FullVolume
    qint64 left; // bytes still free on it
};

void PrintTo(const FullCache& cache, std::ostream* out)
{
    *out << cache.name;
}

class FullInstallerCacheTest : public ::testing::TestWithParam<FullCache>
{
};

// The sample is installed over HTTPS, its manifests fetched into the installer cache, whose volume has no
// room for them. A manifest that cannot be written is a download that failed on the disk: the run names the
// file below the cache and the lack of space, never the checksum of what the disk did not take, and nothing
// is installed.
TEST_P(FullInstallerCacheTest, AManifestThatCannotBeWrittenIsReportedAsAFullDisk)
{
    if (!FullVolume::IsAvailable()) {
        GTEST_SKIP() << "this machine makes no user and mount namespaces, so no full volume";
    }
    SampleJobMachine machine;
    ASSERT_TRUE(machine.IsValid());
    std::unique_ptr<LoopbackHttpServer> server;
    QString package;
    const QStringList arguments = machine.PrepareServedRun(server, package, true);
    ASSERT_FALSE(arguments.isEmpty());
    const QString cache = machine.Path(QStringLiteral("var/cache/bramo"));
    ASSERT_TRUE(QDir().mkpath(cache));

    const FullCache& volume = GetParam();
    const QStringList overCache =
        volume.size == 0
            ? FullVolume::Arguments(cache, machine.InstallerProgram(), arguments)
            : FullVolume::Arguments(cache, volume.size, volume.left, machine.InstallerProgram(), arguments);
    const ProcessResult failed = machine.Program(FullVolume::Program(), overCache, true);

    const std::string output = ResultReport(failed);
    EXPECT_EQ(failed.exitCode, 1) << output;
    EXPECT_FALSE(failed.standardError.contains("AddressSanitizer")) << output;
    EXPECT_TRUE(failed.standardOutput.contains(
        QStringLiteral("Failed to save file %1").arg(QDir::toNativeSeparators(cache)).toUtf8()))
        << output;
    EXPECT_TRUE(failed.standardOutput.contains("Probably you are running out of disk space")) << output;
    EXPECT_FALSE(failed.standardOutput.contains("Integrity check failed")) << output;
    EXPECT_FALSE(failed.standardOutput.contains("is not correct")) << output;
    const QString log = machine.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("File download error with the response code 3."))) << output;
    for (const QString& file : SampleFiles()) {
        EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/") + file)))
            << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, FullInstallerCacheTest,
                         ::testing::Values(FullCache{"FourKilobytesLeft", 48 * 1024, 4 * 1024},
                                           FullCache{"Full", 0, 0}),
                         [](const ::testing::TestParamInfo<FullCache>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
