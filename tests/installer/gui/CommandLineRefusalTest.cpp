// The shipped installer started for a window with a command line that the silent run refuses: the window
// run refuses it too, with the silent run's messages and exit code, before any window of the wizard opens,
// where before it opened the wizard with its defaults.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"
#include "tests/support/QtLeakSuppressions.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/XvfbDisplay.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString MainWindowLine = QStringLiteral("Qml presenter is created.");

struct RefusedOption
{
    const char* name;
    const char* option;
    const char* value;
};

void PrintTo(const RefusedOption& refused, std::ostream* out)
{
    *out << refused.name;
}

class CommandLineRefusalTest : public ::testing::TestWithParam<RefusedOption>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsValid());
        const QString prepared = machine.PrepareDirectInstall();
        ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
        ASSERT_TRUE(display.IsRunning()) << display.GetError().toStdString();
    }

    QStringList Arguments() const
    {
        return {QStringLiteral("--action"),       QStringLiteral("install"),
                QStringLiteral("--eula"),         QStringLiteral("accept"),
                QStringLiteral("--package-path"), machine.Work(QStringLiteral("repo/product")),
                QStringLiteral("--product-id"),   QStringLiteral("bramo.sample"),
                QStringLiteral("--product-ver"),  QStringLiteral("1.0"),
                QStringLiteral("--product-lang"), QStringLiteral("en-us"),
                QLatin1String(GetParam().option), QLatin1String(GetParam().value)};
    }

    // The window run on the test's X server; a run that opens the wizard's main window is ended and fails.
    ProcessResult RunWindow()
    {
        ScopedEnvironment environment;
        machine.SetInstallerEnvironment(environment, false);
        environment.Set("DISPLAY", display.Name().toLocal8Bit());
        environment.Set("QT_QPA_PLATFORM", "xcb");
        environment.Set("QT_QUICK_BACKEND", "software");
        environment.Set("LSAN_OPTIONS", WriteQtLeakSuppressions(machine.Work(QString())).toLocal8Bit());
        QProcess installer;
        // Into a file: without an event loop here, a pipe that nobody reads would stop the child once full.
        const QString output = machine.Work(QStringLiteral("window-output.txt"));
        installer.setProcessChannelMode(QProcess::MergedChannels);
        installer.setStandardOutputFile(output);
        installer.start(machine.InstallerProgram(), Arguments());
        WaitUntil([&] {
            // This process has no event loop to see the child end by.
            return installer.waitForFinished(200) || machine.LatestLog().contains(MainWindowLine);
        });
        ProcessResult result;
        if (installer.state() == QProcess::NotRunning) {
            result.exitCode = installer.exitStatus() == QProcess::NormalExit ? installer.exitCode() : -1;
        } else {
            installer.kill();
            installer.waitForFinished(PatientWaitMs);
        }
        QFile printed(output);
        result.standardOutput = printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray();
        EXPECT_NE(result.exitCode, -1) << "the window run did not end by itself: the wizard opened\n"
                                       << ResultReport(result);
        return result;
    }

    SampleJobMachine machine;
    XvfbDisplay display{1280, 800};
};

TEST_P(CommandLineRefusalTest, TheWindowRunRefusesWithTheSilentRunsMessagesAndExitCode)
{
    const ProcessResult silent = machine.Installer(QStringList{QStringLiteral("--silent")} + Arguments());
    ASSERT_NE(silent.exitCode, 0) << ResultReport(silent);
    // The lines that name the refused value.
    const QStringList silentLines = QString::fromUtf8(silent.standardOutput).split(QLatin1Char('\n'));
    QStringList refusal;
    for (const QString& line : silentLines) {
        if (line.contains(QLatin1String(GetParam().value))) {
            refusal << line.trimmed();
        }
    }
    ASSERT_FALSE(refusal.isEmpty()) << ResultReport(silent);

    const ProcessResult window = RunWindow();
    EXPECT_EQ(window.exitCode, silent.exitCode) << ResultReport(window);
    const QString output = QString::fromUtf8(window.standardOutput);
    for (const QString& line : std::as_const(refusal)) {
        EXPECT_TRUE(output.contains(line)) << line.toStdString() << "\n" << ResultReport(window);
    }
    EXPECT_FALSE(machine.LatestLog().contains(MainWindowLine));
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineRefusalTest,
    ::testing::Values(RefusedOption{"UnknownComponent", "--components", "bogus.component"},
                      RefusedOption{"RelativeInstallDir", "--install-dir", "relative/dir"}),
    [](const ::testing::TestParamInfo<RefusedOption>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::TestSupport
