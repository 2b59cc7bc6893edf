// The step kinds end to end: the real bootstrapper installs, repairs and restores its two units from the
// "packages" folder beside it, with archives made by libarchive and manifests signed by a test root.
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/BootstrapperUnitPackage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"
#include "tests/support/FolderTree.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NewestLog.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"
#include "tests/support/TlsServerIdentity.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

#include <iostream>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

using UnitContent = BootstrapperUnit;

class StepKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        installer = RecordingInstallerUnit(machine, 42);
        mervik = PackageManagerUnit();
    }

    QString PackageFolder(const UnitContent& unit) const { return UnitPackageFolder(machine, unit); }

    // Writes the unit's payload archive into the package folder; returns its digest.
    QString WritePackage(const UnitContent& unit) { return WriteUnitPackage(machine, unit); }

    void WritePackagesAndManifest()
    {
        BootstrapperManifestOptions options;
        options.payloadSha256 = {WritePackage(installer), WritePackage(mervik)};
        ASSERT_TRUE(machine.WriteManifest(options));
    }

    ProcessResult RunSilent()
    {
        ProcessResult result =
            machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
        if (result.exitCode != 42) {
            std::cerr << result.standardError.toStdString();
        }
        return result;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList BackupsLeft()
    {
        return QDir(machine.Machine().UserData() + QStringLiteral("/bramo"))
            .entryList({QStringLiteral("*.backup*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QString NewestRunLog()
    {
        return NewestLogPath(machine.Machine().Path(QStringLiteral("tmp")), QStringLiteral("bootstrapper."));
    }

    BootstrapperMachine machine;
    UnitContent installer;
    UnitContent mervik;
};

TEST_F(StepKindsTest, AConsoleRunFromThePackagesFolderInstallsBothUnitsAndStartsTheInstaller)
{
    WritePackagesAndManifest();
    const ProcessResult result = RunSilent();
    const QString log = machine.LatestLog();
    ASSERT_EQ(result.exitCode, 42) << log.toStdString();
    EXPECT_TRUE(machine.InstallerRan());
    EXPECT_EQ(Read(machine.PackageManagerFolder() + QStringLiteral("/lib/libPelko.so")),
              QByteArray("engine\n"));
    EXPECT_EQ(Read(machine.InstallerFolder() + QStringLiteral("/share/readme.txt")),
              QByteArray("installer readme\n"));
    EXPECT_TRUE(QFileInfo::exists(machine.PackageManagerFolder() + QStringLiteral("/filelist.json.sig")));
    for (const QString& line :
         {QStringLiteral("<Bootstrapper> Step 'Install:Install Client' started"),
          QStringLiteral("<Bootstrapper> Step 'PostInstallValidationStep:Mervik' started"),
          QStringLiteral("<Bootstrapper> Step 'Backup:Mervik' is not required and thus skipped"),
          QStringLiteral("is not required, but the package 'mervik.tar.gz' must be checked")}) {
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
    }
    // The payloads came with the package: cleaning leaves them where they are.
    EXPECT_TRUE(QFileInfo::exists(PackageFolder(mervik) + QStringLiteral("/mervik.tar.gz")));
}

TEST_F(StepKindsTest, AModifiedInstalledFileIsRepairedFromThePackageAndTheBackupIsRemoved)
{
    WritePackagesAndManifest();
    ASSERT_EQ(RunSilent().exitCode, 42) << machine.LatestLog().toStdString();
    const QString damaged = machine.PackageManagerFolder() + QStringLiteral("/lib/libPelko.so");
    WriteFile(damaged, "tampered\n");

    const ProcessResult result = RunSilent();
    const QString log = machine.LatestLog();
    ASSERT_EQ(result.exitCode, 42) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("<bootstrapper> The install unit installed has an error! Backup "
                                            "and installation will be performed!")));
    EXPECT_TRUE(log.contains(QStringLiteral("<Bootstrapper> Step 'Backup:Mervik' started")));
    EXPECT_TRUE(log.contains(QStringLiteral("<Bootstrapper> Step 'Backup:Install Client' is not required")));
    EXPECT_EQ(Read(damaged), QByteArray("engine\n"));
    EXPECT_TRUE(BackupsLeft().isEmpty()) << BackupsLeft().join(QLatin1Char(' ')).toStdString();
}

TEST_F(StepKindsTest, AFailedPostInstallValidationRestoresTheBackupSoTheOldInstallerStillWorks)
{
    WritePackagesAndManifest();
    ASSERT_EQ(RunSilent().exitCode, 42) << machine.LatestLog().toStdString();
    const QString readme = machine.InstallerFolder() + QStringLiteral("/share/readme.txt");
    WriteFile(readme, "edited by the user\n");
    QFile::remove(machine.InstallerFolder() + QStringLiteral("/recorded-arguments"));
    // The new package's file list does not vouch for what its archive holds.
    installer.mismatchedFile = QStringLiteral("share/readme.txt");
    WritePackagesAndManifest();

    const ProcessResult result = RunSilent();
    const QString log = machine.LatestLog();
    EXPECT_EQ(result.exitCode, 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("<Bootstrapper> ROLLING BACK IS STARTED")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("<Bootstrapper> Rollback for step 'Backup:Install Client' started")));
    EXPECT_FALSE(machine.InstallerRan());
    // Everything the backup held is back, and the installer it holds still runs.
    EXPECT_EQ(Read(readme), QByteArray("edited by the user\n"));
    EXPECT_TRUE(QFileInfo::exists(machine.InstallerFolder() + QStringLiteral("/filelist.json.sig")));
    const ProcessResult old = RunProcess(machine.InstallerFolder() + QStringLiteral("/installer"), {});
    EXPECT_EQ(old.exitCode, 42);
}

TEST_F(StepKindsTest, WithTheInternetSuppressedAMissingPayloadEndsTheRunWithOne)
{
    BootstrapperManifestOptions options;
    ASSERT_TRUE(machine.WriteManifest(options));
    machine.Machine().Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "true");
    const ProcessResult result = RunSilent();
    const QString log = machine.LatestLog();
    EXPECT_EQ(result.exitCode, 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Bootstrapper download has been cancelled due to "
                                            "BRAMO_SUPPRESS_INTERNET_CONNECTION is set to true")));
    EXPECT_FALSE(QFileInfo::exists(machine.InstallerFolder() + QStringLiteral("/installer")));
}

TEST_F(StepKindsTest, ABadArchiveInThePackagesFolderIsNotInstalled)
{
    WritePackagesAndManifest();
    WriteFile(PackageFolder(mervik) + QStringLiteral("/mervik.tar.gz"), "not the archive the manifest names");
    machine.Machine().Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "true");
    const ProcessResult result = RunSilent();
    const QString log = machine.LatestLog();
    EXPECT_EQ(result.exitCode, 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(
        "<Bootstrapper> Step 'Download:Mervik' the package has an error, the package will be downloaded!")));
    EXPECT_FALSE(QFileInfo::exists(machine.PackageManagerFolder() + QStringLiteral("/mervik")));
    // Never a payload that came with the package is deleted by the rollback.
    EXPECT_TRUE(QFileInfo::exists(PackageFolder(mervik) + QStringLiteral("/mervik.tar.gz")));
}

// A run killed while it extracts the installer, as a power cut or a user's kill would end it, leaves
// part of the new files in place; the next run must still end with an installation that works.
class StepKindsKillTest : public StepKindsTest
{
protected:
    void SetUp() override
    {
        StepKindsTest::SetUp();
        // Enough data that the extraction lasts well beyond the moment the kill is sent.
        for (int i = 0; i < 200; ++i) {
            installer.files.insert(QStringLiteral("share/data/%1.bin").arg(i, 3, 10, QLatin1Char('0')),
                                   MakeContent(128 * 1024, static_cast<quint32>(i + 1)));
        }
    }

    // Starts a console run and kills it once the installer's extraction has begun; answers whether the
    // kill came before that step ended.
    bool RunAndKillDuringTheInstallStep()
    {
        const QString started = QStringLiteral("<Bootstrapper> Step 'Install:Install Client' started");
        const QString earlierLog = NewestRunLog();
        QProcess process;
        process.start(machine.Program(),
                      {QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
        if (!process.waitForStarted(PatientWaitMs)) {
            return false;
        }
        // The run's own log, not the one an earlier run left.
        const auto runLog = [&] {
            const QString path = NewestRunLog();
            return path == earlierLog ? QString() : machine.LatestLog();
        };
        QElapsedTimer timer;
        timer.start();
        while (process.state() == QProcess::Running && !runLog().contains(started) &&
               timer.elapsed() < PatientWaitMs) {
            QThread::msleep(2);
        }
        process.kill();
        process.waitForFinished(PatientWaitMs);
        const QString log = runLog();
        return log.contains(started) &&
               !log.contains(QStringLiteral("<Bootstrapper> Step 'Install:Install Client' finished"));
    }

    // Every file of the installer's package is in place with its content, and the installer runs.
    void ExpectAWorkingInstaller()
    {
        for (auto it = installer.files.cbegin(); it != installer.files.cend(); ++it) {
            if (Read(machine.InstallerFolder() + QLatin1Char('/') + it.key()) != it.value()) {
                ADD_FAILURE() << "wrong or missing: " << it.key().toStdString();
                return;
            }
        }
        EXPECT_TRUE(QFileInfo::exists(machine.InstallerFolder() + QStringLiteral("/installer.json.sig")));
        QFile::remove(machine.InstallerFolder() + QStringLiteral("/recorded-arguments"));
        EXPECT_EQ(RunProcess(machine.InstallerFolder() + QStringLiteral("/installer"), {}).exitCode, 42);
        EXPECT_TRUE(machine.InstallerRan());
    }
};

TEST_F(StepKindsKillTest, AFirstInstallationKilledDuringTheInstallStepIsCompletedByTheNextRun)
{
    WritePackagesAndManifest();
    ASSERT_TRUE(RunAndKillDuringTheInstallStep()) << machine.LatestLog().toStdString();

    const ProcessResult result = RunSilent();
    ASSERT_EQ(result.exitCode, 42) << machine.LatestLog().toStdString();
    ExpectAWorkingInstaller();
}

TEST_F(StepKindsKillTest, ARepairKilledDuringTheInstallStepIsCompletedByTheNextRun)
{
    WritePackagesAndManifest();
    ASSERT_EQ(RunSilent().exitCode, 42) << machine.LatestLog().toStdString();
    WriteFile(machine.InstallerFolder() + QStringLiteral("/share/readme.txt"), "tampered\n");
    // The killed run has made its backup and removed the installed files before it extracts.
    ASSERT_TRUE(RunAndKillDuringTheInstallStep()) << machine.LatestLog().toStdString();
    ASSERT_TRUE(
        machine.LatestLog().contains(QStringLiteral("<Bootstrapper> Step 'Remove:Install Client' started")));

    const ProcessResult result = RunSilent();
    ASSERT_EQ(result.exitCode, 42) << machine.LatestLog().toStdString();
    ExpectAWorkingInstaller();
    // The killed run's backup stays beside the installation: nothing records it, and a folder that is
    // only named like a backup is not this program's to delete.
}

// The payloads served by a loopback server instead of lying beside the bootstrapper, over HTTP or (the
// parameter) over HTTPS with a certificate below the machine's trusted test root.
class StepKindsDownloadTest : public StepKindsTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        StepKindsTest::SetUp();
        server = GetParam() ? std::make_unique<LoopbackHttpServer>(LoopbackTlsIdentity(machine.Authority()))
                            : std::make_unique<LoopbackHttpServer>();
    }

    // Builds both archives, serves them and writes the manifest that points at the server; the packages
    // folder is taken away again, so the payloads can only come from the server.
    void ServePackages(const QByteArray& mervikArchiveOverride = QByteArray())
    {
        ASSERT_TRUE(ServeUnitPackages(machine, *server, installer, mervik, mervikArchiveOverride));
    }

    int DownloadRequests() const
    {
        int count = 0;
        for (const RecordedRequest& request : server->Requests()) {
            count += request.method == "GET" && request.path.endsWith(QStringLiteral(".tar.gz")) ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<LoopbackHttpServer> server;
};

TEST_P(StepKindsDownloadTest, PayloadsDownloadedFromTheServerAreInstalledAndTheDownloadIsCleanedAway)
{
    ServePackages();
    const ProcessResult result = RunSilent();
    const QString log = machine.LatestLog();
    ASSERT_EQ(result.exitCode, 42) << log.toStdString();
    EXPECT_EQ(DownloadRequests(), 2);
    EXPECT_EQ(Read(machine.PackageManagerFolder() + QStringLiteral("/lib/libPelko.so")),
              QByteArray("engine\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("<Bootstrapper> Step 'Download:Mervik' started")));
    // The downloaded payloads lay in the run's log folder, which cleaning leaves without them.
    const QString logFolder = QFileInfo(NewestRunLog()).absolutePath();
    EXPECT_FALSE(QFileInfo::exists(logFolder + QStringLiteral("/bramo.mervik,v=3.2.0")));
    EXPECT_FALSE(QFileInfo::exists(logFolder + QStringLiteral("/bramo.installer,v=3.2.0")));
}

TEST_P(StepKindsDownloadTest, ADownloadWithABadChecksumFailsTheRunAndLeavesTheOldInstallationWorking)
{
    WritePackagesAndManifest();
    ASSERT_EQ(RunSilent().exitCode, 42) << machine.LatestLog().toStdString();
    const QString engine = machine.PackageManagerFolder() + QStringLiteral("/lib/libPelko.so");
    WriteFile(engine, "tampered\n");
    QFile::remove(machine.InstallerFolder() + QStringLiteral("/recorded-arguments"));
    ServePackages("not the archive the manifest names");

    const ProcessResult result = RunSilent();
    const QString log = machine.LatestLog();
    EXPECT_EQ(result.exitCode, 1) << log.toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("<Bootstrapper> Step 'Download:Mervik' the downloaded package has an error!")));
    EXPECT_TRUE(log.contains(QStringLiteral("<Bootstrapper> ROLLING BACK IS FINISHED")));
    EXPECT_FALSE(machine.InstallerRan());
    // Nothing was removed: the installation is as it was, and its installer still runs.
    EXPECT_EQ(Read(engine), QByteArray("tampered\n"));
    EXPECT_EQ(RunProcess(machine.InstallerFolder() + QStringLiteral("/installer"), {}).exitCode, 42);
    const QString logFolder = QFileInfo(NewestRunLog()).absolutePath();
    EXPECT_FALSE(QFileInfo::exists(logFolder + QStringLiteral("/bramo.mervik,v=3.2.0")));
}

// The console flow has no one to ask for proxy settings: a connection that fails ends the run.
TEST_P(StepKindsDownloadTest, AServerThatCannotBeReachedOrTrustedEndsTheRunAndLeavesTheInstallation)
{
    WritePackagesAndManifest();
    ASSERT_EQ(RunSilent().exitCode, 42) << machine.LatestLog().toStdString();
    const QString engine = machine.PackageManagerFolder() + QStringLiteral("/lib/libPelko.so");
    WriteFile(engine, "tampered\n");
    QFile::remove(machine.InstallerFolder() + QStringLiteral("/recorded-arguments"));
    TestCertificateAuthority stranger(machine.Machine().Path(QStringLiteral("stranger")),
                                      QStringLiteral("Stranger"));
    ASSERT_TRUE(stranger.IsValid()) << stranger.GetError().toStdString();
    if (GetParam()) {
        // A certificate of a root the machine does not trust.
        server = std::make_unique<LoopbackHttpServer>(LoopbackTlsIdentity(stranger));
    }
    ServePackages();
    if (!GetParam()) {
        // Nothing listens on the port any more.
        server.reset();
    }

    const ProcessResult result = RunSilent();
    const QString log = machine.LatestLog();
    EXPECT_EQ(result.exitCode, 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("CommandLineController - Connection error, exiting.")));
    EXPECT_FALSE(machine.InstallerRan());
    EXPECT_EQ(Read(engine), QByteArray("tampered\n"));
    EXPECT_EQ(RunProcess(machine.InstallerFolder() + QStringLiteral("/installer"), {}).exitCode, 42);
    if (server) {
        EXPECT_TRUE(server->Requests().isEmpty());
    }
}

// Ctrl-C (or a service manager's SIGTERM) while the installer unit downloads, with half of it received:
// the run rolls back and says so, and ends with the cancel code, leaving neither the installer lock nor a
// part of the download behind.
TEST_P(StepKindsDownloadTest, AnInterruptDuringTheDownloadEndsTheRunWithNothingLeftBehind)
{
    ServePackages();
    const QString archive = QStringLiteral("/setup/installer.tar.gz");
    server->SetFault(archive, HttpFault::Stall);
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber == SIGINT ? "SIGINT" : "SIGTERM");
        server->ClearRecords();
        QProcess bootstrapper;
        bootstrapper.start(machine.Program(),
                           {QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
        ASSERT_TRUE(bootstrapper.waitForStarted(PatientWaitMs));
        ASSERT_TRUE(WaitUntil([&] {
            return server->CountRequests("GET", archive) > 0 || bootstrapper.state() == QProcess::NotRunning;
        }));
        ASSERT_EQ(bootstrapper.state(), QProcess::Running) << ResultReport(WaitForProcess(bootstrapper));
        ASSERT_EQ(::kill(static_cast<pid_t>(bootstrapper.processId()), signalNumber), 0);
        const ProcessResult result = WaitForProcess(bootstrapper);

        EXPECT_EQ(result.exitCode, 2) << ResultReport(result) << machine.LatestLog().toStdString();
        EXPECT_TRUE(result.standardOutput.contains("Interrupted: rolling back the setup."))
            << ResultReport(result);
        EXPECT_FALSE(
            QFileInfo::exists(machine.Machine().UserRuntime() + QStringLiteral("/.installer_lock_file")));
        EXPECT_EQ(FilesBelow(machine.Machine().Path(QStringLiteral("tmp"))).filter(QStringLiteral(".tar.gz")),
                  QStringList());
        EXPECT_FALSE(machine.InstallerRan());
    }
}

// A run killed outright (kill -9) in the middle of the installer unit's download cleans nothing up: the
// next run removes the half download it left in its run folder, and keeps that run's log.
TEST_P(StepKindsDownloadTest, TheNextRunRemovesTheDownloadOfARunThatWasKilledOutright)
{
    ServePackages();
    const QString archive = QStringLiteral("/setup/installer.tar.gz");
    server->SetFault(archive, HttpFault::Stall, 1);
    const QString tmp = machine.Machine().Path(QStringLiteral("tmp"));
    const auto halfDownloads = [&tmp] {
        QStringList found;
        QDirIterator it(tmp, {QStringLiteral("installer.tar.gz")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (QFileInfo(file).size() > 0) {
                found << file;
            }
        }
        return found;
    };
    QProcess killed;
    killed.start(machine.Program(),
                 {QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
    ASSERT_TRUE(killed.waitForStarted(PatientWaitMs));
    ASSERT_TRUE(
        WaitUntil([&] { return !halfDownloads().isEmpty() || killed.state() == QProcess::NotRunning; }));
    ASSERT_EQ(killed.state(), QProcess::Running) << ResultReport(WaitForProcess(killed));
    ASSERT_EQ(::kill(static_cast<pid_t>(killed.processId()), SIGKILL), 0);
    ASSERT_TRUE(killed.waitForFinished(PatientWaitMs));
    const QStringList left = halfDownloads();
    ASSERT_EQ(left.size(), 1);
    const QString unitFolder = QFileInfo(left.first()).absolutePath();
    const QString runFolder = QFileInfo(unitFolder).absolutePath();
    QStringList runLogs = QDir(runFolder).entryList({QStringLiteral("bootstrapper.*.log")}, QDir::Files);
    ASSERT_FALSE(runLogs.isEmpty());

    const ProcessResult result = RunSilent();
    EXPECT_EQ(result.exitCode, 42) << ResultReport(result) << machine.LatestLog().toStdString();
    EXPECT_FALSE(QFileInfo::exists(unitFolder)) << unitFolder.toStdString();
    EXPECT_EQ(halfDownloads(), QStringList());
    EXPECT_EQ(QDir(runFolder).entryList({QStringLiteral("bootstrapper.*.log")}, QDir::Files), runLogs);
}

// The server answers, but refuses the installer unit's payload: asking for proxy settings would change
// nothing, so the run fails at once with the file and the status.
TEST_P(StepKindsDownloadTest, APayloadTheServerRefusesFailsTheRunWithTheFileAndTheStatus)
{
    ServePackages();
    const QString archive = QStringLiteral("/setup/installer.tar.gz");
    const QList<std::pair<HttpFault, int>> refusals = {{HttpFault::NotFoundOnHead, 404},
                                                       {HttpFault::InternalError, 500}};
    for (const auto& [fault, status] : refusals) {
        const QString reason =
            QStringLiteral("The server refused the download of 'installer.tar.gz' with the status %1.")
                .arg(status);
        SCOPED_TRACE(reason.toStdString());
        server->SetFault(archive, fault);
        const ProcessResult result = RunSilent();
        EXPECT_EQ(result.exitCode, 1) << ResultReport(result) << machine.LatestLog().toStdString();
        EXPECT_TRUE(QString::fromUtf8(result.standardOutput).contains(reason))
            << ResultReport(result) << machine.LatestLog().toStdString();
        EXPECT_FALSE(machine.LatestLog().contains(QStringLiteral("Connection error")));
        EXPECT_FALSE(machine.InstallerRan());
    }
}

INSTANTIATE_TEST_SUITE_P(HttpAndHttps, StepKindsDownloadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Https" : "Http";
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
