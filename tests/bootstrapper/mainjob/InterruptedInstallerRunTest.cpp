// The sample's bootstrapper run silently over the real installer and Mervik, interrupted while the installer
// it started runs: a Ctrl-C (SIGINT or SIGTERM to the whole process group) at the moment the installer
// starts, or SIGTERM to the bootstrapper alone while the installer waits for the product's content manifest
// from a loopback server. Either way the installer learns of the interrupt, the bootstrapper waits for it,
// and the run ends with the cancel code, nothing installed and no process left.

#include "core/platform/ProcessTable.h"
#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/EventWait.h"
#include "tests/support/ProcessGroup.h"
#include "tests/support/SampleState.h"
#include "tests/support/SqliteCli.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>

namespace BramoInstaller::TestSupport {
namespace {

const QStringList BootstrapperArguments = {QStringLiteral("--silent"), QStringLiteral("--eula"),
                                           QStringLiteral("accept")};

class InterruptedInstallerRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsValid());
        server = std::make_unique<LoopbackHttpServer>();
        ASSERT_TRUE(server->IsListening());
        bootstrapper = machine.PrepareServedBootstrapperRun(*server);
        ASSERT_FALSE(bootstrapper.isEmpty());
    }

    void TearDown() override
    {
        if (server) {
            server->ReleaseHeld(contentManifest);
        }
        // A run that went wrong leaves nothing running behind the test.
        for (const qint64 group : groups) {
            if (HasFailure() && ProcessGroupExists(group)) {
                ::kill(static_cast<pid_t>(-group), SIGKILL);
            }
        }
    }

    void Start(QProcess& run)
    {
        machine.StartProgramInOwnGroup(run, bootstrapper, BootstrapperArguments, true);
        ASSERT_TRUE(run.waitForStarted(PatientWaitMs));
        groups.append(run.processId());
    }

    // The installer's process once the bootstrapper has started it (forked, or already running the
    // installer's program when that is asked for); 0 when the bootstrapper ended first.
    qint64 WaitForInstaller(QProcess& run, bool programStarted)
    {
        const QString program = QFileInfo(machine.InstallerProgram()).canonicalFilePath();
        qint64 found = 0;
        PollUntil([&] {
            for (const qint64 child : ChildProcessIds(run.processId())) {
                if (!programStarted ||
                    Platform::ProcessTable::ImagePathOf(static_cast<quint32>(child)) == program) {
                    found = child;
                    return true;
                }
            }
            return run.state() == QProcess::NotRunning || !ProcessGroupExists(run.processId());
        });
        return found;
    }

    void ExpectNothingInstalledAndNothingLeft(qint64 group, const ProcessResult& result)
    {
        EXPECT_TRUE(PollUntil([&] { return !ProcessGroupExists(group); })) << ResultReport(result);
        EXPECT_FALSE(QFileInfo::exists(machine.Path(QStringLiteral("opt/bramo-sample"))))
            << ResultReport(result);
        // An installer ended as it opened the cache database leaves it without tables: nothing is owned.
        const QStringList tables =
            RunSqlite(machine.Path(QStringLiteral("var/lib/mervik/cache.db")),
                      QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'component_owner';"));
        if (!tables.isEmpty()) {
            EXPECT_EQ(SampleCacheOwners(machine.Path(QString())), QStringList{}) << ResultReport(result);
        }
    }

    const QString contentManifest = QStringLiteral("/product/content.json");
    SampleJobMachine machine;
    std::unique_ptr<LoopbackHttpServer> server;
    QString bootstrapper;
    QList<qint64> groups;
};

struct StartMoment
{
    int signalNumber;
    /// Sent once the installer's program runs, else as soon as the installer's process exists.
    bool programStarted;
    const char* name;
};

// The interrupt meets the installer before it could take the signal itself, while it takes it, or once it
// has: before, the installer inherited an ignored SIGINT and installed the product, and SIGTERM ended the
// bootstrapper without the installer's answer.
TEST_F(InterruptedInstallerRunTest, ACtrlCAsTheInstallerStartsEndsTheRunWithTheCancelCodeAndNothingInstalled)
{
    const StartMoment moments[] = {{SIGINT, false, "SIGINT as the process exists"},
                                   {SIGINT, true, "SIGINT as the program runs"},
                                   {SIGTERM, false, "SIGTERM as the process exists"},
                                   {SIGTERM, true, "SIGTERM as the program runs"}};
    for (int round = 0; round < 3; ++round) {
        for (const StartMoment& moment : moments) {
            SCOPED_TRACE(std::string(moment.name) + ", round " + std::to_string(round));
            QProcess run;
            Start(run);
            const qint64 installer = WaitForInstaller(run, moment.programStarted);
            ASSERT_NE(installer, 0) << ResultReport(WaitForProcess(run));
            ASSERT_EQ(::kill(static_cast<pid_t>(-run.processId()), moment.signalNumber), 0);
            const qint64 group = run.processId();
            const ProcessResult result = WaitForProcess(run);

            EXPECT_EQ(result.exitCode, 2) << ResultReport(result);
            EXPECT_FALSE(result.standardOutput.contains("The installation completed successfully."))
                << ResultReport(result);
            ExpectNothingInstalledAndNothingLeft(group, result);
        }
    }
}

// A service manager stopping the bootstrapper alone: the installer it waits for gets the signal from it and
// answers, which the bootstrapper passes on. Before, the bootstrapper died at once and the installer ran on
// by itself, installing the product once the server answered.
TEST_F(InterruptedInstallerRunTest, SigtermToTheBootstrapperAloneReachesTheInstallerWhichEndsTheRun)
{
    server->HoldResponses(contentManifest);
    QProcess run;
    Start(run);
    ASSERT_TRUE(WaitUntil([&] {
        return server->CountRequests("GET", contentManifest) > 0 || run.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(run.state(), QProcess::Running) << ResultReport(WaitForProcess(run));
    const qint64 group = run.processId();
    ASSERT_EQ(::kill(static_cast<pid_t>(run.processId()), SIGTERM), 0);
    const ProcessResult result = WaitForProcess(run);
    server->ReleaseHeld(contentManifest);

    EXPECT_EQ(result.exitCode, 2) << ResultReport(result);
    EXPECT_TRUE(result.standardOutput.contains("Interrupted: the run ends before anything was changed."))
        << ResultReport(result);
    ExpectNothingInstalledAndNothingLeft(group, result);
}

} // namespace
} // namespace BramoInstaller::TestSupport
