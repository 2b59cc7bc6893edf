// A silent install of the sample product interrupted by SIGINT (Ctrl-C) or SIGTERM while its components are
// being installed, with the real installer and Mervik: the run rolls back what it installed, as a cancel
// does, and then ends with the cancel code.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/SampleState.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

// Waits, with a generous limit for a loaded machine, until the file exists.
bool WaitForFile(const QString& path, QProcess& owner)
{
    QDeadlineTimer deadline(120000);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired() || owner.state() == QProcess::NotRunning) {
            return false;
        }
        owner.waitForFinished(20);
    }
    return true;
}

std::string Report(const ProcessResult& result)
{
    return "exit " + std::to_string(result.exitCode) + ":\n" + result.standardOutput.toStdString() +
           result.standardError.toStdString();
}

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
        ASSERT_TRUE(WaitForFile(machine.Path(QStringLiteral("opt/bramo-sample/bin/hello")), installer))
            << Report(WaitForProcess(installer));
        const auto pid = static_cast<pid_t>(installer.processId());
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        ASSERT_EQ(::kill(pid, signalNumber), 0);
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        const ProcessResult result = WaitForProcess(installer);

        EXPECT_EQ(result.exitCode, 2) << Report(result);
        EXPECT_TRUE(result.standardOutput.contains("Interrupted: rolling back the installation."))
            << Report(result);
        for (const QString& file : SampleFiles()) {
            EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample/") + file)))
                << file.toStdString();
        }
        EXPECT_EQ(SampleCacheOwners(machine.Path(QString())), QStringList{}) << Report(result);
        EXPECT_EQ(InstalledMsiProducts(machine.Path(QString())), QStringList{});
        EXPECT_EQ(UninstallEntries(machine.Path(QString())), QStringList{});
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
