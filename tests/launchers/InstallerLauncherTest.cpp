#include "tests/support/EventWait.h"
#include "tests/support/InstallerMachine.h"
#include "tests/support/RecordingElevation.h"
#include "tests/support/ScriptFile.h"
#include "tests/support/ShippedProgram.h"
#include "tests/support/TestContent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString FinishedLine = QStringLiteral("<Installer> >>> THE INSTALLER FINISHED WITH CODE %1 <<<");
const QString NoGuiHint = QStringLiteral("Cannot run in GUI mode. Please use `--silent` command-line "
                                         "parameter to run the installer in silent mode");

// The last non-empty line of a log.
QString LastLine(const QString& log)
{
    const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

class InstallerLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        ASSERT_TRUE(machine.WriteManifest());
    }

    // Makes the installer executable that the manifest names a script with the given body, so the probes
    // start it instead of the installer.
    void UseProbeStandIn(const QString& body)
    {
        const QString standIn = machine.ProgramFolder() + QStringLiteral("/probe-stand-in");
        WriteScript(standIn, body.toUtf8());
        InstallerManifestOptions options;
        options.executableName = QStringLiteral("probe-stand-in");
        options.programSha256 = Sha256HexOfFile(standIn);
        ASSERT_TRUE(machine.WriteManifest(options));
    }

    InstallerMachine machine;
};

TEST_F(InstallerLauncherTest, TheLibrarySearchPathIsTheProgramFolderAsRpath)
{
    EXPECT_EQ(OriginRpathProblem(machine.Program()), QString());
}

TEST_F(InstallerLauncherTest, WithoutItsEngineTheInstallerExitsWithOneAndSaysNothing)
{
    ASSERT_TRUE(QFile::remove(machine.ProgramFolder() + QStringLiteral("/libTavrin.so")));
    const ProcessResult result = machine.Run({QStringLiteral("--help")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardOutput.isEmpty());
}

TEST_F(InstallerLauncherTest, HelpPrintsTheUsageOnceForTheProgramsFileName)
{
    const ProcessResult result = machine.Run({QStringLiteral("--help")});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString output = QString::fromUtf8(result.standardOutput);
    EXPECT_TRUE(output.contains(QStringLiteral("installer"))) << output.toStdString();
    EXPECT_FALSE(output.contains(machine.ProgramFolder()));
    EXPECT_TRUE(output.contains(QStringLiteral("--silent")));
    const QString log = machine.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Installer is started in no-installer mode")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Application usage help requested by user. Help message provided: ")));
    EXPECT_EQ(LastLine(log).right(FinishedLine.arg(0).size()), FinishedLine.arg(0));
}

// The help line of an option, without the option's name; empty when the help has no line for it.
QString HelpLineOf(const QString& help, const QString& option)
{
    const QRegularExpression line(
        QStringLiteral("^\\s*(-., )?%1 - (.*)$").arg(QRegularExpression::escape(option)),
        QRegularExpression::MultilineOption);
    return line.match(help).captured(2);
}

// The help says what the options do: every action word the installer takes, and that the consent option
// prints the consent text rather than only the answer given.
TEST_F(InstallerLauncherTest, TheHelpNamesEveryActionAndSaysTheConsentOptionPrintsTheConsentText)
{
    const ProcessResult result = machine.Run({QStringLiteral("--help")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString help = QString::fromUtf8(result.standardOutput);
    const QString action = HelpLineOf(help, QStringLiteral("--action"));
    ASSERT_FALSE(action.isEmpty()) << help.toStdString();
    for (const char* word : {"install", "modify", "repair", "remove", "downloadonly", "update"}) {
        EXPECT_TRUE(action.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(word)))))
            << word << " is not in: " << action.toStdString();
    }
    const QString consent = HelpLineOf(help, QStringLiteral("--show-bramo-ulvenor-consent"));
    EXPECT_TRUE(consent.startsWith(QStringLiteral("Prints the consent text"))) << consent.toStdString();
}

TEST_F(InstallerLauncherTest, TheFirstMatchingModeWinsNoInstallerThenServiceThenSilent)
{
    const QString noInstaller = QStringLiteral("Installer is started in no-installer mode");
    const QString service = QStringLiteral("Installer is started in service mode");
    const QString silent = QStringLiteral("Installer is started in silent mode");
    const struct
    {
        QStringList arguments;
        QString mode;
    } cases[] = {
        {{QStringLiteral("--silent"), QStringLiteral("--help")}, noInstaller},
        {{QStringLiteral("--list-products"), QStringLiteral("--detect-display")}, noInstaller},
        {{QStringLiteral("--silent"), QStringLiteral("--list-products")}, service},
        {{QStringLiteral("--cli"), QStringLiteral("--show-bramo-ulvenor-consent")}, service},
        {{QStringLiteral("--cli"), QStringLiteral("--eula"), QStringLiteral("accept"),
          QStringLiteral("--product-id"), QStringLiteral("bramo.studio")},
         silent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        machine.Run(c.arguments);
        const QString log = machine.LatestLog();
        for (const QString& mode : {noInstaller, service, silent}) {
            EXPECT_EQ(log.contains(mode), mode == c.mode) << mode.toStdString();
        }
    }
}

TEST_F(InstallerLauncherTest, AManifestWithoutItsSignatureEndsEveryModeWithOne)
{
    ASSERT_TRUE(QFile::remove(machine.ManifestPath() + QStringLiteral(".sig")));
    const QString expected =
        QStringLiteral("Installer failed with error Failed to load manifest file.\nCannot validate digital "
                       "signature of JSON document %1, signature is incorrect or signature file is missing.")
            .arg(machine.ManifestPath());
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("--silent")},
          QStringList{QStringLiteral("--bogus")}}) {
        const ProcessResult result = machine.Run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(result.standardOutput).contains(expected))
            << result.standardOutput.toStdString();
    }
}

TEST_F(InstallerLauncherTest, ATamperedManifestIsRefusedLikeAMissingSignature)
{
    QFile manifest(machine.ManifestPath());
    ASSERT_TRUE(manifest.open(QIODevice::Append));
    manifest.write(" ");
    manifest.close();
    const ProcessResult result = machine.Run({QStringLiteral("--help")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardOutput.contains("Cannot validate digital signature of JSON document"));
}

struct CommandLineCase
{
    const char* name;
    QStringList arguments;
    QString output;
};

class InstallerCommandLineTest : public InstallerLauncherTest,
                                 public ::testing::WithParamInterface<CommandLineCase>
{
};

TEST_P(InstallerCommandLineTest, EndsWithThreeAndSaysWhy)
{
    const ProcessResult result = machine.Run(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 3) << result.standardOutput.toStdString();
    const QString output = QString::fromUtf8(result.standardOutput);
    EXPECT_TRUE(output.contains(GetParam().output)) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Installer failed with error CommandLineException")));
    EXPECT_EQ(LastLine(machine.LatestLog()).right(FinishedLine.arg(3).size()), FinishedLine.arg(3));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, InstallerCommandLineTest,
    ::testing::Values(
        CommandLineCase{"InvalidOption",
                        {QStringLiteral("--silent"), QStringLiteral("--bogus")},
                        QStringLiteral("Command line arguments contain invalid options: --bogus")},
        CommandLineCase{"SwitchWithValue",
                        {QStringLiteral("--silent=yes")},
                        QStringLiteral("Command line arguments parse error")},
        CommandLineCase{"InvalidAction",
                        {QStringLiteral("--silent"), QStringLiteral("--action"), QStringLiteral("reinstall")},
                        QStringLiteral("Command line arguments validation error: ")},
        CommandLineCase{"NoDisplayForTheWindow", {}, NoGuiHint},
        // Two actions cannot both be meant; the last one used to win and removed the product.
        CommandLineCase{"TwoActions",
                        {QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept"),
                         QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--action"),
                         QStringLiteral("remove")},
                        QStringLiteral("Command line arguments parse error")},
        CommandLineCase{"TwoActionsInTheEqualsForm",
                        {QStringLiteral("--silent"), QStringLiteral("--action=repair"),
                         QStringLiteral("--ACTION=remove")},
                        QStringLiteral("Command line arguments parse error")},
        CommandLineCase{"SettingsFileThatIsNotThere",
                        {QStringLiteral("--silent"), QStringLiteral("--config"),
                         QStringLiteral("no-such-folder/settings.ini")},
                        QStringLiteral("File no-such-folder/settings.ini for option config not exist")}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST_F(InstallerLauncherTest, TheDisplayProbeFailsWithoutADisplay)
{
    const ProcessResult result = machine.Run({QStringLiteral("--detect-display")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardOutput.contains("Installer failed with error No GUI available"))
        << result.standardOutput.toStdString();
}

TEST_F(InstallerLauncherTest, TheDisplayProbeSucceedsUnderXvfb)
{
    const ProcessResult result =
        RunProcess(QStringLiteral("xvfb-run"),
                   {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-nolisten tcp"),
                    machine.Program(), QStringLiteral("--detect-display")});
    EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString()
                                  << result.standardError.toStdString();
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("Display detection succeed")));
}

TEST_F(InstallerLauncherTest, TheOpenGLProbeLoadsTheTestWindow)
{
    machine.Machine().Environment().Set("QT_QPA_PLATFORM", "offscreen");
    const ProcessResult result = machine.Run({QStringLiteral("--detect-opengl")});
    EXPECT_EQ(result.exitCode, 0) << machine.LatestLog().toStdString();
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("Loading test qml...")));
    // Without an X server the offscreen platform makes no OpenGL context; the window loaded, so the answer
    // stays yes.
    EXPECT_TRUE(
        machine.LatestLog().contains(QStringLiteral("No OpenGL context could be made to read its renderer")));
}

// Xvfb has no graphics hardware behind it: its OpenGL is Mesa's llvmpipe, which loads the test window as
// well as a driver does, but draws every frame on the processor. The server offers no direct rendering
// (neither DRI3 nor DRI2), which tells the probe so before its test window or a context loads the driver.
TEST_F(InstallerLauncherTest, TheOpenGLProbeUnderXvfbFindsMesasSoftwareRasterizerAndAnswersOne)
{
    const ProcessResult result =
        RunProcess(QStringLiteral("xvfb-run"),
                   {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-nolisten tcp"),
                    machine.Program(), QStringLiteral("--detect-opengl")});
    const QString log = machine.LatestLog();
    EXPECT_EQ(result.exitCode, 1) << log.toStdString() << result.standardError.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Loading test qml..."))) << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("The X server offers no direct rendering: OpenGL renders in software")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("OpenGL renderer '")));
}

// The display probe relaunches the program the manifest names; a stand-in that fails, crashes or hangs
// means "no display", and the window run ends with the hint and 3.
TEST_F(InstallerLauncherTest, AProbeThatFailsCrashesOrHangsMeansNoDisplay)
{
    machine.Machine().Environment().Set("QT_QPA_PLATFORM", "offscreen");
    for (const QString& body : {QStringLiteral("exit 1"), QStringLiteral("kill -SEGV $$"),
                                QStringLiteral("echo $$ > '%1/hung.pid'\nexec sleep 60")}) {
        ASSERT_NO_FATAL_FAILURE(
            UseProbeStandIn(QString(body).replace(QStringLiteral("%1"), machine.ProgramFolder())));
        const ProcessResult result = machine.Run({});
        EXPECT_EQ(result.exitCode, 3) << body.toStdString();
        EXPECT_TRUE(QString::fromUtf8(result.standardOutput).contains(NoGuiHint)) << body.toStdString();
        EXPECT_TRUE(
            machine.LatestLog().contains(QStringLiteral("GuiModeIsAvailable: Gui mode is not available")));
    }
    // The hung probe was killed when the parent gave up on it.
    QFile pidFile(machine.ProgramFolder() + QStringLiteral("/hung.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const QString pid = QString::fromUtf8(pidFile.readAll()).trimmed();
    EXPECT_NE(RunProcess(QStringLiteral("kill"), {QStringLiteral("-0"), pid}).exitCode, 0);
}

TEST_F(InstallerLauncherTest, AProbeStandInThatDoesNotMatchItsChecksumIsNeverStarted)
{
    machine.Machine().Environment().Set("QT_QPA_PLATFORM", "offscreen");
    ASSERT_NO_FATAL_FAILURE(
        UseProbeStandIn(QStringLiteral("touch '%1/started'").arg(machine.ProgramFolder())));
    QFile standIn(machine.ProgramFolder() + QStringLiteral("/probe-stand-in"));
    ASSERT_TRUE(standIn.open(QIODevice::Append));
    standIn.write("\n# changed\n");
    standIn.close();
    const ProcessResult result = machine.Run({});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_FALSE(QFileInfo::exists(machine.ProgramFolder() + QStringLiteral("/started")));
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("Installer is missing or corrupted.")));
}

TEST_F(InstallerLauncherTest, UnexpectedLibrariesBesideTheProgramSkipTheOpenGLProbe)
{
    machine.Machine().Environment().Set("QT_QPA_PLATFORM", "offscreen");
    for (const QString& name : {QStringLiteral("extra.so"), QStringLiteral("LIBTAVRIN.so"),
                                QStringLiteral("libqt6extras.so.6"), QStringLiteral("LIBQARV.SO")}) {
        QFile library(machine.ProgramFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    }
    // The window run shows its start-up failure (this machine has no product) and waits for the user:
    // it is ended once its window is loaded.
    QProcess installer;
    installer.start(machine.Program(), {});
    ASSERT_TRUE(installer.waitForStarted(PatientWaitMs)) << installer.errorString().toStdString();
    const bool loaded = PollUntil([this] {
        return machine.LatestLog().contains(
            QStringLiteral("Qml loaded. Starting the application event loop..."));
    });
    installer.kill();
    installer.waitForFinished(PatientWaitMs);
    ASSERT_TRUE(loaded) << machine.LatestLog().toStdString();
    const QString log = machine.LatestLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Found a suspicious library extra.so in '%1'").arg(machine.ProgramFolder())));
    EXPECT_TRUE(log.contains(QStringLiteral("Found a suspicious library LIBTAVRIN.so")));
    EXPECT_FALSE(log.contains(QStringLiteral("libqt6extras")));
    EXPECT_FALSE(log.contains(QStringLiteral("Found a suspicious library LIBQARV.SO")));
    EXPECT_FALSE(log.contains(QStringLiteral("Found a suspicious library libTavrin.so")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("HardwareAccelerationIsAvailable: Hardware acceleration check has been skipped")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Hardware acceleration is not fully supported, going with software acceleration")));
}

} // namespace
} // namespace BramoInstaller::TestSupport

namespace BramoInstaller::TestSupport {
namespace {

class InstallerElevationTest : public InstallerLauncherTest
{
protected:
    void SetUp() override
    {
        InstallerLauncherTest::SetUp();
        InstallerManifestOptions options;
        options.adminRightsRequired = true;
        ASSERT_TRUE(machine.WriteManifest(options));
    }

    const QString password = QStringLiteral("s3cr3t-Pa55");
    const QStringList arguments = {QStringLiteral("--silent"),
                                   QStringLiteral("--product-id"),
                                   QStringLiteral("bramo.studio"),
                                   QStringLiteral("--eula"),
                                   QStringLiteral("accept"),
                                   QStringLiteral("--proxy"),
                                   QStringLiteral("http://ulla:%1@127.0.0.1:3128").arg(password)};
};

TEST_F(InstallerElevationTest,
       TheElevatedChildGetsTheArgumentsWithAdminAndTheLogFolderAndTheProxyThroughAFileOfTheUsers)
{
    // The elevation command clears the environment as pkexec and sudo do.
    UseRecordingElevation(machine.Machine(), true);
    const ProcessResult result = machine.Run(arguments);
    const QStringList elevation = RecordedElevation(machine.Machine());
    ASSERT_FALSE(elevation.isEmpty()) << result.standardOutput.toStdString();
    EXPECT_EQ(elevation.first(), machine.Program());
    EXPECT_EQ(elevation.mid(1, 3), arguments.mid(0, 3));
    const qsizetype logDir = elevation.indexOf(QStringLiteral("--log-dir"));
    ASSERT_GT(logDir, 0);
    EXPECT_TRUE(QFileInfo(elevation.at(logDir + 1)).isDir());
    EXPECT_EQ(elevation.count(QStringLiteral("--admin")), 1);
    EXPECT_EQ(elevation.last(), QStringLiteral("--admin"));
    // The proxy is on no command line and in no environment: a file names it, which the child deleted.
    EXPECT_FALSE(elevation.join(' ').contains(password));
    EXPECT_FALSE(elevation.contains(QStringLiteral("--proxy")));
    EXPECT_TRUE(RecordedElevationProxy(machine.Machine()).isEmpty());
    const qsizetype proxyFile = elevation.indexOf(QStringLiteral("--proxy-file"));
    ASSERT_GT(proxyFile, 0);
    EXPECT_FALSE(QFileInfo::exists(elevation.at(proxyFile + 1)));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(elevation.at(proxyFile + 1)).absolutePath()));
    const QString logs = machine.AllLogs();
    EXPECT_TRUE(logs.contains(QStringLiteral("Option 'proxy' taken from its file with value "
                                             "'http://ulla:****@127.0.0.1:3128'")))
        << logs.toStdString();
    // Parent and child both apply it.
    EXPECT_EQ(logs.count(QStringLiteral("Setting custom proxy. Server=127.0.0.1 Port=3128")), 2);
    EXPECT_TRUE(logs.contains(QStringLiteral("Admin rights required! Restarting with UAC!")));
    EXPECT_TRUE(logs.contains(QStringLiteral("Installation client version: 4.4.9.2651")));
    EXPECT_FALSE(logs.contains(password));
    EXPECT_FALSE(QString::fromUtf8(result.standardOutput).contains(password));
    // The parent answers the child's own exit code, the child's run ends as its log says.
    const QString child = FinishedLine.arg(result.exitCode);
    EXPECT_EQ(logs.count(child), 2) << logs.toStdString();
}

TEST_F(InstallerElevationTest, TheParentsExitCodeIsTheElevatedChildsWhateverItIs)
{
    for (const int code : {0, 2, 3, 42}) {
        UseRecordingElevation(machine.Machine(), true, code);
        EXPECT_EQ(machine.Run(arguments).exitCode, code);
        EXPECT_TRUE(machine.LatestLog().contains(
            QStringLiteral("Process with UAC finished with code %1.").arg(code)));
    }
}

TEST_F(InstallerElevationTest, AChildThatCrashesOrCannotStartIsAFailure)
{
    UseRecordingElevation(machine.Machine(), true);
    // A crash of the elevation command stands for a crashed child.
    WriteScript(machine.Machine().Path(QStringLiteral("elevate")), "kill -SEGV $$");
    EXPECT_EQ(machine.Run(arguments).exitCode, 1);
    machine.Machine().Environment().Set("BRAMO_ELEVATION_COMMAND", "/nonexistent/elevate");
    EXPECT_EQ(machine.Run(arguments).exitCode, 1);
}

TEST_F(InstallerElevationTest, AnInstallerThatFailsItsChecksumIsNeverRunElevated)
{
    InstallerManifestOptions options;
    options.adminRightsRequired = true;
    options.programSha256 = QString(64, QLatin1Char('0'));
    ASSERT_TRUE(machine.WriteManifest(options));
    UseRecordingElevation(machine.Machine(), true);
    const ProcessResult result = machine.Run(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(RecordedElevation(machine.Machine()).isEmpty());
    EXPECT_TRUE(result.standardOutput.contains("Installer is missing or corrupted."));
}

TEST_F(InstallerElevationTest, TheElevatedChildStillWithoutRightsWarnsAndDoesNotRestartAgain)
{
    UseRecordingElevation(machine.Machine(), false);
    machine.Run(arguments);
    EXPECT_EQ(RecordedElevation(machine.Machine()).count(QStringLiteral("--admin")), 1);
    EXPECT_TRUE(
        machine.AllLogs().contains(QStringLiteral("Restarting with UAC was launched, but failed...")));
}

TEST_F(InstallerElevationTest, HelpAndTheProbesNeverElevate)
{
    UseRecordingElevation(machine.Machine(), true);
    EXPECT_EQ(machine.Run({QStringLiteral("--help")}).exitCode, 0);
    EXPECT_TRUE(RecordedElevation(machine.Machine()).isEmpty());
}

} // namespace
} // namespace BramoInstaller::TestSupport
