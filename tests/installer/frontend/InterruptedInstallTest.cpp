// A silent install of the sample product interrupted by SIGINT (Ctrl-C), SIGTERM or SIGHUP while its
// components are being installed, with the real installer and Mervik: the run rolls back what it installed,
// as a cancel does, and then ends with the cancel code. Interrupted while the product still loads from a
// loopback server, with a download that the server holds back, the run ends too, at once, with nothing
// installed.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/EventWait.h"
#include "tests/support/SampleState.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <tuple>

namespace BramoInstaller::TestSupport {
namespace {

TEST(InterruptedInstallTest, ASignalDuringTheInstallRollsBackAndEndsWithTheCancelCode)
{
    // SIGHUP: the terminal that started the run closed, or its ssh session was lost.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signalNumber));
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

// The served form, whose content manifest the server holds back: the product still loads when the signal
// (the first parameter) comes, over HTTP or HTTPS (the second).
class InterruptedLoadingTest : public ::testing::TestWithParam<std::tuple<int, bool>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsValid());
        arguments = machine.PrepareServedRun(server, package, std::get<1>(GetParam()));
        ASSERT_FALSE(arguments.isEmpty());
        server->HoldResponses(contentManifest);
    }
    void TearDown() override
    {
        if (server) {
            server->ReleaseHeld(contentManifest);
        }
    }

    const QString contentManifest = QStringLiteral("/product/content.json");
    SampleJobMachine machine;
    std::unique_ptr<LoopbackHttpServer> server;
    QString package;
    QStringList arguments;
};

TEST_P(InterruptedLoadingTest, TheRunEndsAtOnceWithNothingInstalled)
{
    QProcess installer;
    machine.StartInstaller(installer, arguments, true);
    ASSERT_TRUE(installer.waitForStarted(PatientWaitMs));
    // The loading waits for the content manifest, which never comes unless the test lets it.
    ASSERT_TRUE(WaitUntil([&] {
        return server->CountRequests("GET", contentManifest) > 0 || installer.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(installer.state(), QProcess::Running) << ResultReport(WaitForProcess(installer));
    ASSERT_EQ(::kill(static_cast<pid_t>(installer.processId()), std::get<0>(GetParam())), 0);
    const ProcessResult result = WaitForProcess(installer);

    EXPECT_EQ(result.exitCode, 2) << ResultReport(result) << machine.LatestLog().toStdString();
    EXPECT_TRUE(result.standardOutput.contains("Interrupted: the run ends before anything was changed."))
        << ResultReport(result);
    EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample"))));
    EXPECT_EQ(SampleCacheOwners(machine.Path(QString())), QStringList{}) << ResultReport(result);
    EXPECT_FALSE(QFileInfo::exists(
        machine.Path(QStringLiteral("var/cache/bramo/installer/bramo.installer.received"))));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedLoadingTest,
                         ::testing::Combine(::testing::Values(SIGINT, SIGTERM), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return std::string(std::get<0>(info.param) == SIGINT ? "SIGINT" : "SIGTERM") +
                                    (std::get<1>(info.param) ? "OverHttps" : "OverHttp");
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
