// Two silent installs of the sample product started in the same moment on one machine, with the real
// installer and Mervik: one of them installs, the other is refused before it touches anything.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/NewestLog.h"
#include "tests/support/SampleState.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <array>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString OtherInstallation = QStringLiteral("Another installation is in progress");

class ConcurrentInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsValid());
        const QString prepared = machine.PrepareDirectInstall();
        ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    }

    void TearDown() override
    {
        if (first.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
            first.kill();
            first.waitForFinished(10000);
        }
    }

    /// The installed files below the sample's folder, without its logs, sorted.
    QStringList InstalledFiles() const
    {
        return InstalledSampleFiles(machine.Path(QStringLiteral("opt/bramo-sample")));
    }

    SampleJobMachine machine;
    QProcess first;
};

// The first installer is held still (SIGSTOP) the moment its single-instance lock exists, wherever it is
// in its run; the second, started then, must end with the refusal before it has loaded anything, and the
// first, let go, installs.
TEST_F(ConcurrentInstallTest, TheSecondInstallerIsRefusedBeforeItTouchesAnythingAndTheFirstInstalls)
{
    const QString lockFile = machine.Work(QStringLiteral("runtime/.installer_lock_file"));
    machine.StartInstaller(first, machine.DirectInstallArguments());
    ASSERT_TRUE(WaitForFileWhileRunning(lockFile, first)) << ResultReport(WaitForProcess(first));
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);

    const ProcessResult second = machine.Installer(machine.DirectInstallArguments());
    EXPECT_EQ(second.exitCode, 1) << ResultReport(second);
    const QString output = QString::fromUtf8(second.standardOutput);
    EXPECT_TRUE(output.contains(OtherInstallation)) << ResultReport(second);
    // The first is held still: the newest main log is the second's.
    const QString secondLog = NewestLogText(machine.Work(QStringLiteral("tmp")), QStringLiteral("installer."),
                                            QStringLiteral(">>> THE INSTALLER IS LAUNCHED <<<"));
    EXPECT_TRUE(secondLog.contains(OtherInstallation)) << secondLog.toStdString();
    for (const char* touched : {"Package path is set", "Load installer cache", "<SqliteDatabase>"}) {
        EXPECT_FALSE(secondLog.contains(QString::fromLatin1(touched))) << touched;
    }

    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGCONT), 0);
    const ProcessResult installed = WaitForProcess(first);
    ASSERT_EQ(installed.exitCode, 0) << ResultReport(installed);
    EXPECT_EQ(InstalledFiles(), SampleFiles());
    EXPECT_EQ(SampleCacheOwners(machine.Path(QString())).size(), 6);
    EXPECT_EQ(UninstallEntries(machine.Path(QString())), QStringList{QStringLiteral("BramoSample")});
}

// Started together without any hold: exactly one installs, the other is refused.
TEST_F(ConcurrentInstallTest, OfTwoInstallersStartedTogetherExactlyOneInstalls)
{
    std::array<QProcess, 2> installers;
    for (QProcess& installer : installers) {
        machine.StartInstaller(installer, machine.DirectInstallArguments());
    }
    std::array<ProcessResult, 2> results;
    for (std::size_t i = 0; i < installers.size(); ++i) {
        results[i] = WaitForProcess(installers[i]);
    }
    const std::string report = ResultReport(results[0]) + "\n" + ResultReport(results[1]);
    ASSERT_EQ((results[0].exitCode == 0 ? 1 : 0) + (results[1].exitCode == 0 ? 1 : 0), 1) << report;
    const ProcessResult& refused = results[0].exitCode == 0 ? results[1] : results[0];
    EXPECT_TRUE(QString::fromUtf8(refused.standardOutput).contains(OtherInstallation)) << report;
    EXPECT_EQ(InstalledFiles(), SampleFiles()) << report;
    EXPECT_EQ(SampleCacheOwners(machine.Path(QString())).size(), 6) << report;
}

} // namespace
} // namespace BramoInstaller::TestSupport
