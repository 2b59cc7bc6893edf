// A silent install of the sample product interrupted by SIGINT (Ctrl-C) or SIGTERM while its components are
// being installed, with the real installer and Mervik: the run rolls back what it installed, as a cancel
// does, and then ends with the cancel code.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/SampleState.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

TEST(InterruptedInstallTest, ASignalDuringTheInstallRollsBackAndEndsWithTheCancelCode)
{
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber == SIGINT ? "SIGINT" : "SIGTERM");
        SampleJobMachine machine;
        ASSERT_TRUE(machine.IsValid());
        const QString prepared = machine.PrepareDirectInstall();
        ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();

        QProcess installer;
        machine.StartInstaller(installer, machine.DirectInstallArguments());
        // The first components are in place; the installer is held still while the signal is sent, so the
        // signal finds it with components still to install however fast the machine is.
        ASSERT_TRUE(
            WaitForFileWhileRunning(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello")), installer))
            << ResultReport(WaitForProcess(installer));
        const auto pid = static_cast<pid_t>(installer.processId());
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        ASSERT_EQ(::kill(pid, signalNumber), 0);
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        const ProcessResult result = WaitForProcess(installer);

        EXPECT_EQ(result.exitCode, 2) << ResultReport(result);
        EXPECT_TRUE(result.standardOutput.contains("Interrupted: rolling back the installation."))
            << ResultReport(result);
        for (const QString& file : SampleFiles()) {
            EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/") + file)))
                << file.toStdString();
        }
        EXPECT_EQ(SampleCacheOwners(machine.Path(QString())), QStringList{}) << ResultReport(result);
        EXPECT_EQ(InstalledMsiProducts(machine.Path(QString())), QStringList{});
        EXPECT_EQ(UninstallEntries(machine.Path(QString())), QStringList{});
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
