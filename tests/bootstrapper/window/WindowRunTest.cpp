// The bootstrapper program itself in window mode on the test's X server, driven through the X server as
// a user drives it (xdotool): from the packages folder beside it the run installs both units and starts
// the installer in wizard mode; leaving before the installation starts ends the program with 2; setup
// data that does not load is told in the window, with the reason.
#include "tests/bootstrapper/window/WindowInspection.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/BootstrapperUnitPackage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FolderTree.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

class WindowRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        installer = RecordingInstallerUnit(machine, 42);
        mervik = PackageManagerUnit();
        BootstrapperManifestOptions options;
        options.payloadSha256 = {WriteUnitPackage(machine, installer), WriteUnitPackage(machine, mervik)};
        ASSERT_TRUE(machine.WriteManifest(options));
    }

    static QString Xdotool(const QStringList& arguments)
    {
        return QString::fromUtf8(RunProcess(QStringLiteral("xdotool"), arguments).standardOutput).trimmed();
    }

    // Starts the program without arguments, as a double click does, and answers the X window of its
    // wizard once it is shown; empty when it does not appear.
    QString StartAndWaitForWindow(QProcess& run)
    {
        run.start(machine.Program(), {});
        const QString window = WaitForWindow();
        // Let it paint before anyone looks or clicks.
        QThread::msleep(500);
        return window;
    }

    static QString WaitForWindow()
    {
        QDeadlineTimer deadline(PatientWaitMs);
        while (!deadline.hasExpired()) {
            const QString found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), QStringLiteral("^Bramo Setup$")});
            if (!found.isEmpty()) {
                return found.section(QLatin1Char('\n'), 0, 0);
            }
            QThread::msleep(200);
        }
        return QString();
    }

    // A click with the first button at a point of the window, as a user clicks.
    static void ClickAt(const QString& window, int x, int y)
    {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
                 QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    }

    static void PressKey(const QString& window, const QString& key)
    {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        Xdotool({QStringLiteral("key"), key});
    }

    // Waits until the program shows the given number of windows (the wizard, and its dialogs).
    static bool WaitForWindowCount(const QProcess& run, int count)
    {
        QDeadlineTimer deadline(PatientWaitMs);
        while (!deadline.hasExpired()) {
            const QString found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--pid"), QString::number(run.processId())});
            if (found.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() >= count) {
                return true;
            }
            QThread::msleep(200);
        }
        return false;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    BootstrapperMachine machine;
    BootstrapperUnit installer;
    BootstrapperUnit mervik;
};

TEST_F(WindowRunTest, ContinueInstallsTheUnitsFromThePackagesFolderAndStartsTheInstallersWizard)
{
    QProcess run;
    const QString window = StartAndWaitForWindow(run);
    ASSERT_FALSE(window.isEmpty()) << machine.LatestLog().toStdString();
    SaveForeignWindowScreenshot(QStringLiteral("program-welcome"), window);
    // Continue sits at the right end of the footer (the window is 525 by 296).
    ClickAt(window, 480, 264);
    const ProcessResult result = WaitForProcess(run);
    const QString log = machine.LatestLog();
    ASSERT_EQ(result.exitCode, 42) << log.toStdString() << result.standardError.toStdString();

    EXPECT_EQ(Read(machine.PackageManagerFolder() + QStringLiteral("/lib/libPelko.so")),
              QByteArray("engine\n"));
    EXPECT_EQ(Read(machine.InstallerFolder() + QStringLiteral("/share/readme.txt")),
              QByteArray("installer readme\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("INSTALLING IS FINISHED")));
    // The installer runs as a wizard: neither silent nor on the console, with the run's log folder, the
    // startup product and the packages folder.
    const QStringList arguments = machine.RecordedInstallerArguments();
    ASSERT_FALSE(arguments.isEmpty());
    for (const QString& console :
         {QStringLiteral("--silent"), QStringLiteral("--cli"), QStringLiteral("ImplicitCLI=1")}) {
        EXPECT_FALSE(arguments.contains(console)) << arguments.join(QLatin1Char(' ')).toStdString();
    }
    const qsizetype logDir = arguments.indexOf(QStringLiteral("--log-dir"));
    ASSERT_GE(logDir, 0);
    EXPECT_TRUE(QFileInfo(arguments.value(logDir + 1)).isDir());
    const qsizetype product = arguments.indexOf(QStringLiteral("--product-id"));
    ASSERT_GE(product, 0);
    EXPECT_EQ(arguments.mid(product, 6),
              QStringList({QStringLiteral("--product-id"), QStringLiteral("bramo.studio"),
                           QStringLiteral("--product-ver"), QStringLiteral("24.1.0.118"),
                           QStringLiteral("--product-lang"), QStringLiteral("en-us")}));
    EXPECT_TRUE(log.contains(QStringLiteral(">>> THE BOOTSTRAPPER FINISHED WITH CODE 42 <<<")));
}

TEST_F(WindowRunTest, EscapeAndYesBeforeTheInstallationEndTheProgramWithTwoAndInstallNothing)
{
    QProcess run;
    const QString window = StartAndWaitForWindow(run);
    ASSERT_FALSE(window.isEmpty()) << machine.LatestLog().toStdString();
    // Escape opens the exit dialog with No chosen; Tab moves to Yes, Space presses it.
    PressKey(window, QStringLiteral("Escape"));
    ASSERT_TRUE(WaitForWindowCount(run, 2)) << machine.LatestLog().toStdString();
    QThread::msleep(300);
    Xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    Xdotool({QStringLiteral("key"), QStringLiteral("space")});
    const ProcessResult result = WaitForProcess(run);
    const QString log = machine.LatestLog();
    EXPECT_EQ(result.exitCode, 2) << log.toStdString();
    EXPECT_FALSE(machine.InstallerRan());
    EXPECT_FALSE(QFileInfo::exists(machine.InstallerFolder() + QStringLiteral("/installer")));
    EXPECT_FALSE(log.contains(QStringLiteral("INSTALLING IS STARTED")));
    EXPECT_TRUE(log.contains(QStringLiteral(">>> THE BOOTSTRAPPER FINISHED WITH CODE 2 <<<")));
}

// Ctrl-C in the terminal the window was started from, or a service manager's SIGTERM, while the installer
// unit downloads with half of it received: the setup rolls back as after Cancel and Yes and ends with 2,
// leaving neither the installer lock nor a part of the download behind. Before, the window died at once.
TEST_F(WindowRunTest, ASignalDuringTheDownloadRollsBackAsACancelDoesAndEndsWithTwo)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(ServeUnitPackages(machine, server, installer, mervik));
    const QString archive = QStringLiteral("/setup/installer.tar.gz");
    server.SetFault(archive, HttpFault::Stall);
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber == SIGINT ? "SIGINT" : "SIGTERM");
        server.ClearRecords();
        QProcess run;
        const QString window = StartAndWaitForWindow(run);
        ASSERT_FALSE(window.isEmpty()) << machine.LatestLog().toStdString();
        ClickAt(window, 480, 264);
        ASSERT_TRUE(WaitUntil(
            [&] { return server.CountRequests("GET", archive) > 0 || run.state() == QProcess::NotRunning; }));
        ASSERT_EQ(run.state(), QProcess::Running) << ResultReport(WaitForProcess(run));
        if (signalNumber == SIGTERM) {
            QThread::msleep(500);
            SaveForeignWindowScreenshot(QStringLiteral("program-download-before-signal"), window);
        }
        ASSERT_EQ(::kill(static_cast<pid_t>(run.processId()), signalNumber), 0);
        const ProcessResult result = WaitForProcess(run);
        const QString log = machine.LatestLog();

        EXPECT_EQ(result.exitCode, 2) << ResultReport(result) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("ROLLING BACK IS FINISHED"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral(">>> THE BOOTSTRAPPER FINISHED WITH CODE 2 <<<")));
        EXPECT_FALSE(
            QFileInfo::exists(machine.Machine().UserRuntime() + QStringLiteral("/.installer_lock_file")));
        EXPECT_EQ(FilesBelow(machine.Machine().Path(QStringLiteral("tmp"))).filter(QStringLiteral(".tar.gz")),
                  QStringList());
        EXPECT_FALSE(machine.InstallerRan());
        EXPECT_FALSE(QFileInfo::exists(machine.InstallerFolder() + QStringLiteral("/installer")));
    }
}

// An interrupt once the last step has ended, while the window closes to start the installer: the setup
// ends with 2 and does not start the installer. Before, the window's success had set 0 already, the
// interrupt rolled the last step back and the installer was started all the same.
TEST_F(WindowRunTest, ASignalRightAfterTheLastStepEndsWithTwoWithoutTheInstaller)
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signalNumber));
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRAMO_TEST_SIGNAL_AT"),
                           QStringLiteral("bootstrapper-steps-ended:%1").arg(signalNumber));
        run.setProcessEnvironment(environment);
        const QString window = StartAndWaitForWindow(run);
        ASSERT_FALSE(window.isEmpty()) << machine.LatestLog().toStdString();
        ClickAt(window, 480, 264);
        const ProcessResult result = WaitForProcess(run);
        const QString log = machine.LatestLog();

        EXPECT_EQ(result.exitCode, 2) << ResultReport(result) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("INSTALLING IS FINISHED"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("ROLLING BACK IS STARTED"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral(">>> THE BOOTSTRAPPER FINISHED WITH CODE 2 <<<")));
        EXPECT_FALSE(machine.InstallerRan());
        EXPECT_FALSE(
            QFileInfo::exists(machine.Machine().UserRuntime() + QStringLiteral("/.installer_lock_file")));
    }
}

TEST_F(WindowRunTest, SetupDataThatDoesNotLoadIsToldInTheWindowWithTheReasonAndOkEndsWithOne)
{
    // The manifest lost its signature, as a download that was cut off loses it.
    ASSERT_TRUE(QFile::remove(machine.ManifestPath() + QStringLiteral(".sig")));
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(machine.Program(), {});
    QString window;
    // Before, the program ended at once with a line on the console.
    WaitUntil([&] {
        window = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                          QString::number(run.processId())})
                     .section(QLatin1Char('\n'), 0, 0);
        return !window.isEmpty() || run.state() == QProcess::NotRunning;
    });
    ASSERT_EQ(run.state(), QProcess::Running)
        << run.readAll().toStdString() << machine.LatestLog().toStdString();
    ASSERT_FALSE(window.isEmpty());
    QThread::msleep(500);
    SaveForeignWindowScreenshot(QStringLiteral("run-setup-data-error"), window);
    // While the window is open, the newest log may be the display probe's, which wrote its own beside it.
    EXPECT_TRUE(machine.AllLogs().contains(
        QStringLiteral("The bootstrapper manifest is not loaded. Error: Failed to load manifest file.")));

    // The panel's OK has the focus: Return closes the window.
    PressKey(window, QStringLiteral("Return"));
    const ProcessResult result = WaitForProcess(run);
    EXPECT_EQ(result.exitCode, 1) << ResultReport(result);
    // The console still says it, for a run from a terminal.
    EXPECT_TRUE(result.standardOutput.contains("The setup data of the bootstrapper is missing or damaged."))
        << ResultReport(result);
    EXPECT_FALSE(machine.InstallerRan());
}

} // namespace
} // namespace BramoInstaller::TestSupport
