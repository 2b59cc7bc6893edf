#include "core/prerequisites/PreRequisiteRequireNoOtherBramoInstall.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/ShippedProgram.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString ManifestErrorText = QStringLiteral(
    "The setup data of the bootstrapper is missing or damaged. Download the bootstrapper again.");

class BootstrapperEntryTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString(); }

    // The value that follows the option in a recorded argument list; empty when it is absent.
    static QString ValueOf(const QStringList& arguments, const QString& option)
    {
        const qsizetype at = arguments.indexOf(option);
        return at < 0 || at + 1 >= arguments.size() ? QString() : arguments.at(at + 1);
    }

    // A manifest that needs administrator rights, and the recording installer for a user or the machine.
    void PrepareAdministratorRun(int installerExitCode, bool machineWide = false)
    {
        BootstrapperManifestOptions options;
        options.adminRightsRequired = true;
        ASSERT_TRUE(machine.WriteManifest(options));
        ASSERT_TRUE(machine.InstallRecordingInstaller(installerExitCode, machineWide));
    }

    BootstrapperMachine machine;
};

TEST_F(BootstrapperEntryTest, TheLauncherSearchesLibrariesInItsOwnFolderOnly)
{
    EXPECT_EQ(OriginRpathProblem(machine.Program()), QString());
}

struct CommandLineCase
{
    const char* name;
    QStringList arguments;
    int exitCode;
    QString output;
};

class BootstrapperCommandLineTest : public BootstrapperEntryTest,
                                    public ::testing::WithParamInterface<CommandLineCase>
{
};

TEST_P(BootstrapperCommandLineTest, EndsWithTheCommandLineAnswer)
{
    // No manifest beside the program: none of these runs may get as far as loading one.
    const CommandLineCase& c = GetParam();
    const ProcessResult result = machine.Run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode)
        << result.standardOutput.toStdString() << result.standardError.toStdString();
    EXPECT_TRUE(QString::fromUtf8(result.standardOutput).contains(c.output))
        << result.standardOutput.toStdString();
    EXPECT_FALSE(machine.LatestLog().contains(QStringLiteral("Load the bootstrapper manifest")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BootstrapperCommandLineTest,
    ::testing::Values(
        // Help needs no console switch and no manifest.
        CommandLineCase{"Help", {QStringLiteral("--help")}, 0, QStringLiteral("Usage: bootstrapper")},
        CommandLineCase{"UnknownOption", {QStringLiteral("--bogus")}, 3, QStringLiteral("--bogus")},
        CommandLineCase{"UnknownOptionsInConsoleMode",
                        {QStringLiteral("--silent"), QStringLiteral("--bogus"), QStringLiteral("--other=1")},
                        3,
                        QStringLiteral("Unknown command-line options: --bogus, --other")},
        CommandLineCase{"InvalidAction",
                        {QStringLiteral("--silent"), QStringLiteral("--action"), QStringLiteral("sideways")},
                        3,
                        QStringLiteral("Command line arguments validation error")},
        // Two actions cannot both be meant; the last one used to win.
        CommandLineCase{"TwoActions",
                        {QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept"),
                         QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--action"),
                         QStringLiteral("remove")},
                        3,
                        QStringLiteral("The command line could not be read.\nThe option --action is given "
                                       "twice with different values 'install' and 'remove'.\n")},
        CommandLineCase{"TwoActionsInTheEqualsForm",
                        {QStringLiteral("--silent"), QStringLiteral("--action=repair"),
                         QStringLiteral("--action=remove")},
                        3,
                        QStringLiteral("The option --action is given twice with different values 'repair' "
                                       "and 'remove'.")},
        CommandLineCase{"AnOptionWithoutItsValue",
                        {QStringLiteral("--silent"), QStringLiteral("--product-id")},
                        3,
                        QStringLiteral("The command line could not be read.\nThe option --product-id needs a "
                                       "value.\n")},
        CommandLineCase{"SettingsFileThatIsNotThere",
                        {QStringLiteral("--silent"), QStringLiteral("--config"),
                         QStringLiteral("no-such-folder/settings.ini")},
                        3,
                        QStringLiteral("File no-such-folder/settings.ini for option config not exist")}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST_F(BootstrapperEntryTest, WithoutAUsableManifestTheConsoleRunPrintsTheManifestErrorAndRunsNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
    };
    const QString manifest = machine.ManifestPath();
    const std::vector<Case> cases = {
        {"missing",
         [] {
         }},
        {"unsigned",
         [&] {
             ASSERT_TRUE(machine.WriteManifest());
             QFile::remove(manifest + QStringLiteral(".sig"));
         }},
        {"changed after signing",
         [&] {
             ASSERT_TRUE(machine.WriteManifest());
             QFile file(manifest);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write(" ");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(manifest);
        QFile::remove(manifest + QStringLiteral(".sig"));
        c.prepare();
        const ProcessResult result =
            machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(QString::fromUtf8(result.standardOutput).contains(ManifestErrorText))
            << result.standardOutput.toStdString();
        const QString log = machine.LatestLog();
        EXPECT_TRUE(log.contains(
            QStringLiteral("The bootstrapper manifest has not been loaded, cannot start command line flow")));
        EXPECT_FALSE(log.contains(QStringLiteral("CHECKING PREREQUISITES IS STARTED")));
    }
}

TEST_F(BootstrapperEntryTest, AManifestWithOtherThanTwoPackagesIsRefusedWithTheCount)
{
    ASSERT_TRUE(machine.InstallRecordingInstaller(0));
    for (const int count : {1, 3}) {
        SCOPED_TRACE(count);
        BootstrapperManifestOptions options;
        options.packageCount = count;
        ASSERT_TRUE(machine.WriteManifest(options));
        const ProcessResult result =
            machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(machine.LatestLog().contains(
            QStringLiteral("<Data Manager> The bootstrapper manifest contains %1 packages").arg(count)));
        EXPECT_FALSE(machine.InstallerRan());
    }
}

TEST_F(BootstrapperEntryTest, TheInstallersExitCodeBecomesTheBootstrappersAndTheProxyStaysOffItsCommandLine)
{
    ASSERT_TRUE(machine.WriteManifest());
    ASSERT_TRUE(machine.InstallRecordingInstaller(42));
    const QString proxy = QStringLiteral("http://scott:tiger-secret@127.0.0.1:3128");
    const ProcessResult result = machine.Run({QStringLiteral("--silent"), QStringLiteral("--proxy"), proxy,
                                              QStringLiteral("--eula"), QStringLiteral("accept")});
    ASSERT_EQ(result.exitCode, 42) << result.standardOutput.toStdString()
                                   << machine.LatestLog().toStdString();
    EXPECT_TRUE(result.standardOutput.contains("recording installer ran"));

    const QStringList arguments = machine.RecordedInstallerArguments();
    const QString logFolder = ValueOf(arguments, QStringLiteral("--log-dir"));
    EXPECT_EQ(arguments, QStringList({QStringLiteral("--silent"), QStringLiteral("--eula"),
                                      QStringLiteral("accept"), QStringLiteral("--log-dir"), logFolder,
                                      QStringLiteral("--product-id"), QStringLiteral("bramo.studio"),
                                      QStringLiteral("--product-ver"), QStringLiteral("24.1.0.118"),
                                      QStringLiteral("--product-lang"), QStringLiteral("en-us")}));
    // The installer writes its logs beside the bootstrapper's, in the per-run folder the manifest names.
    EXPECT_TRUE(QDir(logFolder).exists()) << logFolder.toStdString();
    EXPECT_TRUE(logFolder.contains(QStringLiteral("BramoSetup")));
    // The credentials travel in the environment, and no log line holds the password.
    EXPECT_EQ(machine.RecordedInstallerProxy(), QStringLiteral("scott:tiger-secret@127.0.0.1:3128"));
    EXPECT_FALSE(arguments.join(QLatin1Char(' ')).contains(QStringLiteral("tiger-secret")));
    const QString logs = machine.AllLogs();
    EXPECT_TRUE(logs.contains(QStringLiteral("The Install Client is started with the parameters:")));
    EXPECT_FALSE(logs.contains(QStringLiteral("tiger-secret")));
    EXPECT_TRUE(logs.contains(QStringLiteral(">>> THE BOOTSTRAPPER FINISHED WITH CODE 42 <<<")));
    // The proxy's connection check fails (nothing leaves the machine) before the console flow listens, so
    // the run goes on.
    EXPECT_TRUE(logs.contains(QStringLiteral("<bootstrapper> There is no internet connection")));
}

// The installer's lines reach the console as it wrote them, with no empty line after them.
TEST_F(BootstrapperEntryTest, TheInstallersOutputIsRelayedAsItIs)
{
    ASSERT_TRUE(machine.WriteManifest());
    ASSERT_TRUE(machine.InstallStandInInstaller("printf 'first line\\n\\nlast line\\n'\nexit 1"));
    const ProcessResult result =
        machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
    EXPECT_EQ(result.exitCode, 1) << result.standardOutput.toStdString();
    EXPECT_TRUE(result.standardOutput.endsWith("first line\n\nlast line\n"))
        << result.standardOutput.toStdString();
}

TEST_F(BootstrapperEntryTest, FailedPrerequisitesArePrintedInTheirOrderAndNoStepOrInstallerRuns)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAdministratorRun(42));
    // Another installation holds the installer's lock, and "--admin" says the relaunch already happened.
    ASSERT_TRUE(PreRequisiteManager::PreRequisiteRequireNoOtherBramoInstall::InstallerLock().TryLock());
    const ProcessResult result = machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"),
                                              QStringLiteral("accept"), QStringLiteral("--admin")});
    PreRequisiteManager::PreRequisiteRequireNoOtherBramoInstall::InstallerLock().Unlock();

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(machine.InstallerRan());
    const QString output = QString::fromUtf8(result.standardOutput);
    const qsizetype failed = output.indexOf(QStringLiteral("Failed."));
    const qsizetype notMet = output.indexOf(QStringLiteral("does not meet the requirements"));
    const qsizetype otherInstall = output.indexOf(QStringLiteral("Another installation is in progress\n"));
    const qsizetype adminRights = output.indexOf(QStringLiteral("Administrator rights required\n"));
    EXPECT_GE(failed, 0) << output.toStdString();
    EXPECT_GT(notMet, failed);
    EXPECT_GT(otherInstall, notMet);
    EXPECT_GT(adminRights, otherInstall);
    EXPECT_FALSE(machine.LatestLog().contains(QStringLiteral("INSTALLING IS STARTED")));
}

TEST_F(BootstrapperEntryTest, AUserLogFolderIsPassedOnOnceAndAConsoleRunAddsNoImplicitCli)
{
    ASSERT_TRUE(machine.WriteManifest());
    ASSERT_TRUE(machine.InstallRecordingInstaller(0));
    const QString logFolder = machine.Machine().Path(QStringLiteral("tmp/user-logs"));
    ASSERT_TRUE(QDir().mkpath(logFolder));
    // The licence is answered as a console install must answer it, or the run would stop before its steps.
    const QStringList arguments = {QStringLiteral("--cli"),
                                   QStringLiteral("--eula"),
                                   QStringLiteral("accept"),
                                   QStringLiteral("--log-dir"),
                                   logFolder,
                                   QStringLiteral("--product-id"),
                                   QStringLiteral("bramo.other")};
    const ProcessResult result = machine.Run(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.standardOutput.toStdString();
    EXPECT_EQ(machine.RecordedInstallerArguments(), arguments);
    EXPECT_FALSE(QDir(logFolder).entryList({QStringLiteral("bootstrapper.*.log")}, QDir::Files).isEmpty());
}

TEST_F(BootstrapperEntryTest, AnInstallerThatFailsItsChecksumIsNotStarted)
{
    ASSERT_TRUE(machine.WriteManifest());
    ASSERT_TRUE(machine.InstallRecordingInstaller(42));
    // Changed after its manifest was signed: the program no longer matches the recorded checksum.
    QFile script(machine.InstallerFolder() + QStringLiteral("/installer"));
    ASSERT_TRUE(script.open(QIODevice::Append));
    script.write("\n# changed\n");
    script.close();
    // Its file list vouches for the change, so the steps find nothing to repair and only the check before
    // the start can refuse it.
    const QString fileList = machine.InstallerFolder() + QStringLiteral("/filelist.json");
    WriteFile(fileList, QStringLiteral(R"({"id": "bramo.installer.files", "version": "3.2.0",
        "type": "filelistmanifest", "files": [{"fileName": "installer", "sha256": "%1"}]})")
                            .arg(Sha256HexOfFile(script.fileName()))
                            .toUtf8());
    ASSERT_TRUE(machine.Sign(fileList));
    const ProcessResult result =
        machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(machine.InstallerRan());
    EXPECT_TRUE(machine.LatestLog().contains(
        QStringLiteral("<Bootstrapper> Start the install client is not possible!")));
}

TEST_F(BootstrapperEntryTest, AManifestThatNeedsAdministratorRightsRelaunchesThroughTheElevationCommand)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAdministratorRun(42, true));
    machine.UseRecordingElevation(true);

    const ProcessResult result =
        machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
    // The elevated child installs for the machine and its installer's exit code comes back through the
    // parent.
    EXPECT_EQ(result.exitCode, 42) << result.standardError.toStdString();
    EXPECT_TRUE(machine.InstallerRan(true));
    const QStringList elevation = machine.RecordedElevation();
    ASSERT_FALSE(elevation.isEmpty());
    EXPECT_EQ(elevation.first(), machine.Program());
    EXPECT_EQ(elevation.count(QStringLiteral("--admin")), 1);
    EXPECT_EQ(elevation.last(), QStringLiteral("--admin"));
    EXPECT_TRUE(elevation.contains(QStringLiteral("--log-dir")));
    const QString logs = machine.AllLogs();
    EXPECT_TRUE(logs.contains(QStringLiteral("Admin rights required! Restarting with UAC!")));
    EXPECT_TRUE(logs.contains(QStringLiteral("Process with UAC finished with code 42.")));
    EXPECT_FALSE(logs.contains(QStringLiteral("Restarting with UAC is failed...")));
}

TEST_F(BootstrapperEntryTest, TheElevatedChildGetsTheProxyThroughAFileOfTheUsersAndNoCommandLineHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAdministratorRun(0, true));
    // The elevation command clears the environment as pkexec and sudo do.
    machine.UseRecordingElevation(true);
    const QString password = QStringLiteral("tiger-secret");
    const QString proxy = QStringLiteral("http://scott:%1@127.0.0.1:3128").arg(password);

    const ProcessResult result = machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"),
                                              QStringLiteral("accept"), QStringLiteral("--proxy"), proxy});
    EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString();
    const QStringList elevation = machine.RecordedElevation();
    EXPECT_FALSE(elevation.join(QLatin1Char(' ')).contains(password));
    const qsizetype proxyFile = elevation.indexOf(QStringLiteral("--proxy-file"));
    ASSERT_GT(proxyFile, 0) << elevation.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(elevation.at(proxyFile + 1)));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(elevation.at(proxyFile + 1)).absolutePath()));
    // The elevated bootstrapper hands it on to the installer it starts, again off the command line.
    // (in the form the bootstrapper writes it, host and port after the credentials)
    EXPECT_EQ(machine.RecordedInstallerProxy(true), QStringLiteral("scott:%1@127.0.0.1:3128").arg(password));
    const QStringList installerArguments = machine.RecordedInstallerArguments(true);
    EXPECT_FALSE(installerArguments.join(QLatin1Char(' ')).contains(password));
    EXPECT_FALSE(installerArguments.contains(QStringLiteral("--proxy-file")));
    EXPECT_FALSE(machine.AllLogs().contains(password));
}

TEST_F(BootstrapperEntryTest, ARelaunchedChildStillWithoutRightsGoesOnInsteadOfRelaunchingAgain)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAdministratorRun(42));
    machine.UseRecordingElevation(false);

    const ProcessResult result =
        machine.Run({QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
    // The child warns and goes on; its prerequisite for the rights then fails the run.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(machine.RecordedElevation().count(QStringLiteral("--admin")), 1);
    EXPECT_FALSE(machine.InstallerRan());
    const QString logs = machine.AllLogs();
    EXPECT_TRUE(logs.contains(QStringLiteral("Restarting with UAC is failed...")));
    EXPECT_TRUE(
        logs.contains(QStringLiteral("<Bootstrapper> Prerequisite 'Required Admin Rights' has an error!")));
    EXPECT_TRUE(logs.contains(QStringLiteral("Process with UAC finished with code 1.")));
}

TEST_F(BootstrapperEntryTest, ListingOptionsDoNotRelaunchElevated)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAdministratorRun(7));
    machine.UseRecordingElevation(true);
    const ProcessResult result = machine.Run({QStringLiteral("--list-products")});
    EXPECT_EQ(result.exitCode, 7) << machine.LatestLog().toStdString();
    EXPECT_TRUE(machine.RecordedElevation().isEmpty());
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("Restarting with UAC will be skipped")));
}

// Ctrl-C in a terminal reaches the installer the bootstrapper started as well as the bootstrapper: the
// installer rolls its run back, and the bootstrapper waits for it and ends with its exit code instead of
// dying at once and leaving its result untold.
TEST_F(BootstrapperEntryTest, AnInterruptWhileTheInstallerRunsEndsWithTheInstallersExitCode)
{
    ASSERT_TRUE(machine.WriteManifest());
    const QString folder = machine.InstallerFolder();
    ASSERT_TRUE(machine.InstallStandInInstaller(
        QStringLiteral("touch '%1/started'\nwhile [ ! -e '%1/go' ]; do sleep 0.05; done\nexit 2")
            .arg(folder)
            .toUtf8()));
    QProcess bootstrapper;
    bootstrapper.start(machine.Program(),
                       {QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")});
    QDeadlineTimer deadline(120000);
    while (!QFileInfo::exists(folder + QStringLiteral("/started")) &&
           bootstrapper.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        bootstrapper.waitForFinished(20);
    }
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/started")))
        << bootstrapper.readAllStandardOutput().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(bootstrapper.processId()), SIGINT), 0);
    WriteFile(folder + QStringLiteral("/go"), "");
    const ProcessResult result = WaitForProcess(bootstrapper);
    EXPECT_EQ(result.exitCode, 2) << result.standardOutput.toStdString() << machine.LatestLog().toStdString();
}

} // namespace
} // namespace BramoInstaller::TestSupport
