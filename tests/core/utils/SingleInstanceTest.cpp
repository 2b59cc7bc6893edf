/*
 * Tests the SingleInstance lock between real processes, and the busy check built on the Windows
 * Installer mutex. For a second process, a test starts this same program again with a gtest filter
 * and an environment variable, which wakes a test that is otherwise skipped. The parent waits for
 * the child's output or its exit code before it draws conclusions. The lock file lies in the
 * runtime folder of the fixture's temporary root, and parent and child have to use the same folder
 * and lock name to compete for one lock.
 */
#include "core/utils/SingleInstance.h"
#include "core/platform/NamedMutex.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"
#include "tests/support/FullVolume.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SelfTestChild.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;

namespace {
// Both variables are tested for being set, not for their value. They belong in the child's
// environment; set for the whole run, they would wake the helper tests there as well.
const char* const holderVariable = "BRAMO_TEST_LOCK_HOLDER";
const char* const fullVariable = "BRAMO_TEST_FULL_LOCK_FOLDER";
const char* const lockName = ".test_lock_file";
} // namespace

// Run as a child of the tests below: takes the lock, says so, and keeps it until killed.
TEST(SingleInstanceHolder, HoldsTheLock)
{
    if (!qEnvironmentVariableIsSet(holderVariable)) {
        GTEST_SKIP() << "only runs as a lock holder for another test";
    }
    SingleInstance instance(QString::fromLatin1(lockName));
    // A failed assertion leaves the test before "locked" is printed, so StartHolder in the parent
    // returns false.
    ASSERT_TRUE(instance.TryLock());
    std::printf("locked\n");
    // Standard output is a pipe here and thus buffered. Without the flush the word would stay in
    // the buffer during the sleep and the parent would wait in vain.
    std::fflush(stdout);
    // The lock lives as long as the instance, so the sleep keeps it held. It also limits how long
    // a child lives that nobody kills.
    QThread::msleep(TestSupport::PatientWaitMs);
}

class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(root.IsValid()); }

    // Starts this test program again as the holder of the lock and waits until it holds it.
    bool StartHolder(QProcess& holder)
    {
        // The variable goes into a copy of the current environment, so this process itself never
        // takes the holder's role.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(holderVariable), "1");
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=SingleInstanceHolder.HoldsTheLock"});
        // gtest prints its own lines first, so a chunk without the word means reading on. The loop
        // ends with false when no more output comes within the wait or the child has ended.
        while (holder.waitForReadyRead(TestSupport::PatientWaitMs)) {
            if (holder.readAll().contains("locked")) {
                return true;
            }
        }
        return false;
    }

    TestSupport::TempSystemRoot root;
};

TEST_F(SingleInstanceTest, ALockHeldByAnotherProcessRefusesUntilItsHolderDies)
{
    QProcess holder;
    ASSERT_TRUE(StartHolder(holder));

    TestSupport::LogCapture log;
    SingleInstance instance(QString::fromLatin1(lockName));
    EXPECT_EQ(instance.GetLockFilePath(), root.UserRuntime() + "/" + lockName);
    EXPECT_FALSE(instance.TryLock());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<SingleInstance> lockFile: '%1'").arg(instance.GetLockFilePath())));
    EXPECT_TRUE(log.Contains("<SingleInstance> tryLock status: '1'"));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<SingleInstance> Other running instance has been detected with process id: %1")
            .arg(holder.processId())));

    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    // SIGKILL leaves the holder no chance to release its lock. Waiting until it is gone and reaped
    // makes sure that the next TryLock meets the lock of a dead process.
    holder.waitForFinished(TestSupport::PatientWaitMs);
    EXPECT_TRUE(instance.TryLock());
    // A second call in the same process neither logs nor touches the file.
    const int lines = log.Lines().size();
    EXPECT_TRUE(instance.TryLock());
    EXPECT_EQ(log.Lines().size(), lines);
    // Unlocking twice must do no harm: the second call finds nothing held.
    instance.Unlock();
    instance.Unlock();
}

TEST_F(SingleInstanceTest, WhileReleasedAnotherProcessTakesTheLockAndAfterwardsItIsHeldAgain)
{
    SingleInstance instance(QString::fromLatin1(lockName));
    ASSERT_TRUE(instance.TryLock());
    // RunReleased gives up the lock, runs the function, takes the lock again and passes the
    // function's result through. The 7 tells success apart from the 1 returned when the holder
    // never got the lock.
    const int result = instance.RunReleased([&] {
        EXPECT_FALSE(instance.IsLocked());
        QProcess holder;
        const bool taken = StartHolder(holder);
        ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
        // The holder has to be gone before the function returns, because RunReleased then takes
        // the lock back.
        holder.waitForFinished();
        return taken ? 7 : 1;
    });
    EXPECT_EQ(result, 7) << "the other process took the lock while it was released";
    EXPECT_TRUE(instance.IsLocked());

    // A lock not held before is not taken afterwards.
    instance.Unlock();
    EXPECT_EQ(instance.RunReleased([] { return 0; }), 0);
    EXPECT_FALSE(instance.IsLocked());
}

TEST_F(SingleInstanceTest, ALockFileThatCannotBeCreatedFails)
{
    if (::geteuid() == 0) {
        // root writes anywhere: make the lock folder a plain file instead.
        QFile::remove(root.UserRuntime());
        // The folder must go first, as a plain file cannot be created under a name that a folder
        // still has.
        QDir().rmdir(root.UserRuntime());
        QFile blocker(root.UserRuntime());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    } else {
        // Without the write permission on the folder no file can be created in it.
        QFile::setPermissions(root.UserRuntime(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    SingleInstance instance(QString::fromLatin1(lockName));
    EXPECT_FALSE(instance.TryLock());
    // These two queries tell the reasons for a failed TryLock apart: here the file cannot be made,
    // yet the volume has room.
    EXPECT_TRUE(instance.IsLockFileUnavailable());
    EXPECT_FALSE(instance.IsLockFolderFull());
}

// Run as a child of the test below, with the lock folder on a volume that is full.
TEST(SingleInstanceOnFullDisk, SaysTheDiskIsFull)
{
    if (!qEnvironmentVariableIsSet(fullVariable)) {
        GTEST_SKIP() << "only runs over a full lock folder for another test";
    }
    SingleInstance instance(QString::fromLatin1(lockName));
    EXPECT_FALSE(instance.TryLock());
    EXPECT_TRUE(instance.IsLockFileUnavailable());
    EXPECT_TRUE(instance.IsLockFolderFull());
    // The failed attempt must not leave an empty lock file behind.
    EXPECT_FALSE(QFile::exists(instance.GetLockFilePath()));
}

// A real ENOSPC: the lock folder is a full tmpfs of the child's own mount namespace.
TEST_F(SingleInstanceTest, ALockFileOnAFullDiskFailsAsAFullDisk)
{
    if (!TestSupport::FullVolume::IsAvailable()) {
        GTEST_SKIP() << "this machine makes no user and mount namespaces, so no full volume";
    }
    const TestSupport::ProcessResult child = TestSupport::RunTestInChildOnFullVolume(
        root.UserRuntime(), QStringLiteral("SingleInstanceOnFullDisk.*"),
        {{QString::fromLatin1(fullVariable), QStringLiteral("1")}});
    EXPECT_EQ(child.exitCode, 0) << TestSupport::ResultReport(child);
    // A skipped test also ends the program with exit code 0, so the code alone does not prove that
    // the child's test ran and passed.
    EXPECT_TRUE(TestSupport::ChildTestPassed(child)) << TestSupport::ResultReport(child);
}

TEST_F(SingleInstanceTest, WindowsInstallerBusyWhileItsExecutionMutexIsHeld)
{
    EXPECT_FALSE(IsWindowsInstallerBusy());
    {
        // The inner block ends the mutex's life, which releases it before the last check.
        Platform::NamedMutex mutex(WindowsInstallerExecuteMutex);
        ASSERT_TRUE(mutex.TryAcquire());
        EXPECT_TRUE(QFile::exists(root.Path("var/lock/bramo/Global__MSIExecute.lock")));
        EXPECT_TRUE(IsWindowsInstallerBusy());
        // A second object is refused even within the same process, so the exclusion holds between
        // objects and not just between processes.
        Platform::NamedMutex second(WindowsInstallerExecuteMutex);
        EXPECT_FALSE(second.TryAcquire());
    }
    EXPECT_FALSE(IsWindowsInstallerBusy());
}
