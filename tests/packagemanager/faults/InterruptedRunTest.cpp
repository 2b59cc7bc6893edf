#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

// Ctrl-C in a terminal reaches Mervik together with the installer that started it: the package action
// must not be cut off between its steps, it runs to its end and leaves the rollback to the installer.
TEST(InterruptedRunTest, SigintAndSigtermDoNotCutAPackageActionOff)
{
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber == SIGINT ? "SIGINT" : "SIGTERM");
        MervikMachine mervik;
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"));
        ASSERT_FALSE(manifest.isEmpty());
        PackageRunOptions options;
        options.runtimeFolder = mervik.Machine().Path(QStringLiteral("run-") + QString::number(signalNumber));
        const QString lockFile = options.runtimeFolder + QStringLiteral("/.packagemanager_lock_file");

        // Mervik holds its lock once it has set itself up: the signal goes to a run under way. The run
        // is held still while the signal is sent, so it finds the action unfinished on any machine.
        std::unique_ptr<QProcess> run = mervik.StartPackage(QStringLiteral("install"), manifest, options);
        QDeadlineTimer deadline(120000);
        while (!QFileInfo::exists(lockFile) && run->state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            run->waitForFinished(5);
        }
        ASSERT_NE(run->state(), QProcess::NotRunning) << "the run ended before it could be interrupted";
        const auto pid = static_cast<pid_t>(run->processId());
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        ASSERT_EQ(::kill(pid, signalNumber), 0);
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        const ProcessResult result = WaitForProcess(*run);

        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_TRUE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("opt/pkg/payload.txt"))));
        EXPECT_EQ(mervik.Owners(), QStringList{QStringLiteral("bramo.pkg|prod")});
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
