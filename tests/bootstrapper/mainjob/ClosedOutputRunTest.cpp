// The installer and the sample's bootstrapper run silently with their standard output a pipe whose reader
// has gone (`installer --silent ... | head -c 1`, a log reader that died): each console line fails to be
// written, and the run goes on to its end regardless. Before, the installer died of SIGPIPE at its first
// line and the bootstrapper in the middle of its steps, with the installer lock left behind.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/SampleState.h"
#include "tests/support/ScopedEnvironment.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

class ClosedOutputRunTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(machine.IsValid()); }

    // Runs the program of the machine with the installer's environment and its output closed.
    ProcessResult RunWithClosedOutput(const QString& program, const QStringList& arguments, bool online)
    {
        QProcess run;
        CloseOutputReaderAtStart(run);
        {
            ScopedEnvironment environment;
            machine.SetInstallerEnvironment(environment, online);
            run.start(program, arguments);
        }
        return WaitForProcess(run);
    }

    void ExpectSampleInstalledAndNoLockLeft(const ProcessResult& result)
    {
        EXPECT_EQ(result.exitCode, 0) << ResultReport(result) << machine.LatestLog().toStdString();
        EXPECT_EQ(InstalledSampleFiles(machine.Path(QStringLiteral("opt/bramo-sample"))), SampleFiles());
        EXPECT_FALSE(SampleCacheOwners(machine.Path(QString())).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(machine.Work(QStringLiteral("runtime/.installer_lock_file"))));
        // What the console did not take is in the log.
        EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("The installation completed successfully.")));
    }

    SampleJobMachine machine;
};

TEST_F(ClosedOutputRunTest, TheInstallerInstallsAndEndsWithItsOwnCode)
{
    const QString prepared = machine.PrepareDirectInstall();
    ASSERT_TRUE(prepared.isEmpty()) << prepared.toStdString();
    const ProcessResult result =
        RunWithClosedOutput(machine.InstallerProgram(), machine.DirectInstallArguments(), false);
    ExpectSampleInstalledAndNoLockLeft(result);
}

TEST_F(ClosedOutputRunTest, TheBootstrapperRunsItsStepsAndTheInstallerToTheirEnd)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    const QString bootstrapper = machine.PrepareServedBootstrapperRun(server);
    ASSERT_FALSE(bootstrapper.isEmpty());
    const ProcessResult result = RunWithClosedOutput(
        bootstrapper, {QStringLiteral("--silent"), QStringLiteral("--eula"), QStringLiteral("accept")}, true);
    ExpectSampleInstalledAndNoLockLeft(result);
}

} // namespace
} // namespace BramoInstaller::TestSupport
