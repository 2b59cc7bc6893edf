// The real installer program in wizard mode on a private X server, where what it needs at start cannot be
// loaded: the window opens on the failure page with the reason, where before the run ended with exit code
// 1 and a line on the console that a user who started the wizard never sees.

#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"
#include "tests/support/InstallerMachine.h"
#include "tests/support/QtLeakSuppressions.h"
#include "tests/support/XvfbDisplay.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::TestSupport {
namespace {

const QString FailurePageLine = QStringLiteral("Setting installer exit code to 1 from GUI");
const QString EventLoopLine = QStringLiteral("Qml loaded. Starting the application event loop...");

class StartupFailureWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        ASSERT_TRUE(machine.WriteManifest());
        ASSERT_TRUE(display.IsRunning()) << display.GetError().toStdString();
        ScopedEnvironment& environment = machine.Machine().Environment();
        environment.Set("DISPLAY", display.Name().toLocal8Bit());
        environment.Set("QT_QPA_PLATFORM", "xcb");
        environment.Set("QT_QUICK_BACKEND", "software");
        environment.Set("LSAN_OPTIONS",
                        WriteQtLeakSuppressions(machine.Machine().Path(QString())).toLocal8Bit());
        static int argc = 1;
        static char name[] = "startup-failure";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }

    void TearDown() override
    {
        if (installer.state() != QProcess::NotRunning) {
            installer.kill();
            installer.waitForFinished(PatientWaitMs);
        }
        application.reset();
    }

    static QString Xdotool(const QStringList& arguments)
    {
        return QString::fromUtf8(RunProcess(QStringLiteral("xdotool"), arguments).standardOutput).trimmed();
    }

    // The installer's window once it shows and its page is up; empty when the program ends first.
    QString StartAndWaitForWindow(const QStringList& arguments)
    {
        installer.setProcessChannelMode(QProcess::MergedChannels);
        installer.start(machine.Program(), arguments);
        QString found;
        WaitUntil([&] {
            found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--pid"), QString::number(installer.processId())})
                        .section(QLatin1Char('\n'), 0, 0);
            // The page can be set before the event loop's line reaches the log.
            const QString log = machine.LatestLog();
            return (!found.isEmpty() && log.contains(FailurePageLine) && log.contains(EventLoopLine)) ||
                   installer.state() == QProcess::NotRunning;
        });
        return installer.state() == QProcess::NotRunning ? QString() : found;
    }

    void Screenshot(const QString& window, const QString& name)
    {
        // The page draws its first frame after the exit code is set.
        QThread::msleep(800);
        QDir().mkpath(QStringLiteral(BRAMO_SCREENSHOT_DIR));
        const QPixmap shot = application->primaryScreen()->grabWindow(window.toULongLong());
        EXPECT_TRUE(shot.save(QStringLiteral(BRAMO_SCREENSHOT_DIR "/%1.png").arg(name)))
            << name.toStdString();
    }

    // The failure page's Quit, reached by Tab past its four links, ends the run.
    ProcessResult Quit(const QString& window)
    {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        QThread::msleep(500);
        for (const char* key : {"Tab", "Tab", "Tab", "Tab", "Tab", "Return"}) {
            Xdotool({QStringLiteral("key"), QLatin1String(key)});
            QThread::msleep(250);
        }
        return WaitForProcess(installer);
    }

    InstallerMachine machine;
    XvfbDisplay display{1280, 800};
    std::unique_ptr<QGuiApplication> application;
    QProcess installer;
};

TEST_F(StartupFailureWindowTest, AMissingPackageManagerOpensTheFailurePageWithTheReasonAndQuitEndsWithOne)
{
    // The machine has no package manager where the installer's manifest places it.
    const QString window = StartAndWaitForWindow({});
    ASSERT_FALSE(window.isEmpty()) << installer.readAll().toStdString() << machine.LatestLog().toStdString();
    Screenshot(window, QStringLiteral("startup-failure-package-manager"));
    const QString log = machine.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR : Failed to load manifest file.")));
    EXPECT_TRUE(log.contains(QStringLiteral("packagemanager.json, signature is incorrect or signature file "
                                            "is missing.")));
    EXPECT_TRUE(log.contains(EventLoopLine));

    const ProcessResult result = Quit(window);
    EXPECT_EQ(result.exitCode, 1) << ResultReport(result);
    EXPECT_FALSE(
        QString::fromUtf8(result.standardOutput).contains(QStringLiteral("Installer failed with error")))
        << ResultReport(result);
}

// Without QT_QUICK_BACKEND the window run asks its OpenGL probe first. Xvfb offers no direct rendering,
// its OpenGL is Mesa's llvmpipe, a rasterizer on the processor, so the run takes the software scene graph and
// its window still shows.
TEST_F(StartupFailureWindowTest, OnXvfbsSoftwareOpenGLTheWindowRunGoesWithSoftwareRenderingAndShows)
{
    machine.Machine().Environment().Unset("QT_QUICK_BACKEND");
    const QString window = StartAndWaitForWindow({});
    ASSERT_FALSE(window.isEmpty()) << installer.readAll().toStdString() << machine.AllLogs().toStdString();
    Screenshot(window, QStringLiteral("startup-failure-software-opengl"));
    const QString log = machine.LatestLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("HardwareAccelerationIsAvailable: Hardware acceleration is not available")))
        << machine.AllLogs().toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Hardware acceleration is not fully supported, going with software acceleration")));
    EXPECT_TRUE(machine.AllLogs().contains(QStringLiteral("renders in software")));
    EXPECT_TRUE(log.contains(EventLoopLine));
    EXPECT_EQ(Quit(window).exitCode, 1);
}

} // namespace
} // namespace BramoInstaller::TestSupport
