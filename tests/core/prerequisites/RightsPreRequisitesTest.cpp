/*
 * Tests the prerequisites that ask for administrator rights, for no other installation at work,
 * and for a product node not disabled by a downgrade. Conditions that one process cannot create
 * for itself, such as missing rights or a lock held elsewhere, are made by starting this same test
 * program again with a filter for one child test. Those child tests skip themselves in an ordinary
 * run, and the parent judges them by their output. The installer lock is shared by the whole
 * process, so a test that takes it here has to release it.
 */
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/NamedMutex.h"
#include "core/prerequisites/PreRequisiteDisabledByDowngrade.h"
#include "core/prerequisites/PreRequisiteRequireAdminRights.h"
#include "core/prerequisites/PreRequisiteRequireNoOtherBramoInstall.h"
#include "core/prerequisites/PreRequisiteRequireNoOtherInstall.h"
#include "core/utils/SingleInstance.h"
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
#include <unistd.h>

using namespace BramoInstaller;
using namespace BramoInstaller::PreRequisiteManager;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using MetaVariables::MetaVariablesManager;

namespace {

// Runs the check in Install mode on an empty environment and expects exactly one entry, under the
// given id. It uses EXPECT because a fatal gtest assertion cannot be used in a function that
// returns a value; after a mismatch the caller goes on with whatever value(id) gives.
PreRequisiteResult OnlyResult(IPreRequisite& check, const QString& id,
                              PreRequisiteSequence sequence = PreRequisiteSequence::AfterLoading)
{
    MetaVariablesManager environment;
    const auto results = check.Execute(environment, InstallMode::Install, sequence, {});
    EXPECT_EQ(results.keys(), QStringList{id});
    return results.value(id);
}

// Runs in an unprivileged child (see the test below): administrator rights are then missing.
TEST(AdminRightsChild, FailsWithoutAdministratorRights)
{
    if (!TestSupport::IsTestChild()) {
        GTEST_SKIP() << "runs only as the unprivileged child of another test";
    }
    // Proves that the child really lost root. Otherwise a wrong result below could come from the
    // setup instead of the check.
    ASSERT_NE(::geteuid(), 0u);
    PreRequisiteRequireAdminRights required({}, true);
    const PreRequisiteResult result = OnlyResult(required, "require-admin-rights");
    EXPECT_EQ(result.GetType(), PreRequisiteType::Critical);
    EXPECT_EQ(result.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefNoAdminRights]");
    EXPECT_EQ(result.GetPreRequisiteDescription(), "[FixedPrereqErrorDescrNoAdminRights]");
    // The same unprivileged user passes once rights are not required. This call also covers the
    // second sequence in which the check runs.
    PreRequisiteRequireAdminRights notRequired({}, false);
    EXPECT_TRUE(OnlyResult(notRequired, "require-admin-rights", InstallationConditionSequence).IsNull());
}

TEST(PreRequisiteRequireAdminRights, AnUnprivilegedUserFailsOnlyWhenRightsAreRequired)
{
    // Passes true because the child asserts a nonzero effective user id; the lock folder test
    // further down passes false and keeps its user.
    const TestSupport::ProcessResult child =
        TestSupport::RunTestInChild("AdminRightsChild.FailsWithoutAdministratorRights", true);
    EXPECT_TRUE(TestSupport::ChildTestPassed(child)) << child.standardOutput.toStdString();
}

TEST(PreRequisiteRequireAdminRights, RootPassesAndTheCheckRunsOnlyAfterLoadingAndForConditions)
{
    // An ordinary user would rightly fail this check, so the test is skipped rather than reported
    // as broken.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    TestSupport::LogCapture log;
    PreRequisiteRequireAdminRights check({}, true);
    EXPECT_TRUE(OnlyResult(check, "require-admin-rights").IsNull());
    EXPECT_TRUE(log.Contains("PreRequisite for admin rights successfully checked"));
    MetaVariablesManager environment;
    // An empty hash differs from a null result: in BeforeInstall, or with its id in the skip set,
    // the check does not run at all.
    EXPECT_TRUE(
        check.Execute(environment, InstallMode::Install, PreRequisiteSequence::BeforeInstall, {}).isEmpty());
    EXPECT_TRUE(check
                    .Execute(environment, InstallMode::Install, PreRequisiteSequence::AfterLoading,
                             {"require-admin-rights"})
                    .isEmpty());
}

TEST(PreRequisiteRequireNoOtherInstall, FailsWhileAWindowsInstallerOperationHoldsItsMutex)
{
    TestSupport::TempSystemRoot root;
    ASSERT_TRUE(root.IsValid());
    PreRequisiteRequireNoOtherInstall check({});
    EXPECT_TRUE(OnlyResult(check, "require-no-other-install", PreRequisiteSequence::BeforeInstall).IsNull());
    {
        // The inner block limits how long the mutex is held. Once it closes, the same check object
        // has to pass again, which shows that it looks afresh on each run.
        Platform::NamedMutex mutex(Core::Utils::WindowsInstallerExecuteMutex);
        ASSERT_TRUE(mutex.TryAcquire());
        const PreRequisiteResult busy = OnlyResult(check, "require-no-other-install");
        EXPECT_EQ(busy.GetType(), PreRequisiteType::CriticalRetry);
        EXPECT_EQ(busy.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefOtherInstallActive]");
        EXPECT_EQ(busy.GetPreRequisiteDescription(), "[FixedPrereqErrorDescrOtherInstallActive]");
    }
    EXPECT_TRUE(OnlyResult(check, "require-no-other-install").IsNull());
    MetaVariablesManager environment;
    // BeforeInstall and AfterLoading gave an entry above, while AfterComponentSelection gives
    // none.
    EXPECT_TRUE(
        check.Execute(environment, InstallMode::Repair, PreRequisiteSequence::AfterComponentSelection, {})
            .isEmpty());
}

// Runs as the second installer of the test below: takes the installer lock and keeps it until killed.
TEST(InstallerLockHolder, HoldsTheInstallerLock)
{
    if (!TestSupport::IsTestChild()) {
        GTEST_SKIP() << "runs only as the lock holder of another test";
    }
    ASSERT_TRUE(PreRequisiteRequireNoOtherBramoInstall::InstallerLock().TryLock());
    // Printed only after the lock is taken, so the parent can treat this word as proof that the
    // lock is held.
    std::printf("locked\n");
    // Output to a pipe is buffered; without the flush the word would stay in this process while
    // the parent waits for it.
    std::fflush(stdout);
    // Keeps the process and its lock alive until the parent kills it, and still ends by itself if
    // that never happens.
    QThread::msleep(TestSupport::PatientWaitMs);
}

TEST(PreRequisiteRequireNoOtherBramoInstall, AnotherInstallerHoldingTheLockFailsTheCheck)
{
    TestSupport::TempSystemRoot root;
    ASSERT_TRUE(root.IsValid());
    QProcess holder;
    // Copied after root has been set up, so the child inherits the temporary system root and both
    // processes meet at the same lock file.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this marker the child test would skip itself and never print its word.
    environment.insert("BRAMO_TEST_CHILD", "1");
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=InstallerLockHolder.HoldsTheInstallerLock"});
    bool locked = false;
    // The test framework prints its own lines first, so one read may not contain the word yet. A
    // timeout or an early exit makes waitForReadyRead return false, which ends the loop with
    // locked still false.
    while (!locked && holder.waitForReadyRead(TestSupport::PatientWaitMs)) {
        locked = holder.readAll().contains("locked");
    }
    ASSERT_TRUE(locked);

    PreRequisiteRequireNoOtherBramoInstall check({});
    const PreRequisiteResult other = OnlyResult(check, "require-no-other-bramo-install");
    EXPECT_EQ(other.GetType(), PreRequisiteType::CriticalRetry);
    EXPECT_EQ(other.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefOtherInstallActive]");
    EXPECT_EQ(other.GetPreRequisiteDescription(), "[FixedPrereqErrorDescrOtherInstallActive]");

    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    // SIGKILL gives the holder no chance to unlock, so its lock is left behind. Waiting for its
    // end makes sure the next check meets a dead owner, not one still shutting down.
    holder.waitForFinished(TestSupport::PatientWaitMs);
    // The lock left by the ended installer is taken over and kept: a second run passes too.
    EXPECT_TRUE(
        OnlyResult(check, "require-no-other-bramo-install", PreRequisiteSequence::BeforeInstall).IsNull());
    EXPECT_TRUE(OnlyResult(check, "require-no-other-bramo-install").IsNull());
    // Asked only for its path, never locked. It shows that a name without a folder resolves into
    // the user runtime folder below the temporary root.
    Core::Utils::SingleInstance another(".installer_lock_file");
    EXPECT_EQ(another.GetLockFilePath(), root.UserRuntime() + "/.installer_lock_file");
    // The passing checks above left the lock with this process. It is given back while root still
    // exists, so later tests do not inherit it.
    PreRequisiteRequireNoOtherBramoInstall::InstallerLock().Unlock();
}

// Runs in a child (see the tests below), over the parent's system root: the installer's lock is a
// process-wide object whose folder is fixed at its first use, so a fresh process meets the folder as set up.
TEST(InstallerLockChild, ReportsWhyTheLockFileCannotBeMade)
{
    if (!TestSupport::IsTestChild()) {
        GTEST_SKIP() << "runs only as the child of another test";
    }
    // Set only by the full disk test. It selects which pair of texts is expected, as both tests
    // start this same child.
    const bool full = qEnvironmentVariableIsSet("BRAMO_TEST_LOCK_FOLDER_FULL");
    Core::Utils::SingleInstance& lock = PreRequisiteRequireNoOtherBramoInstall::InstallerLock();
    PreRequisiteRequireNoOtherBramoInstall check({});
    const PreRequisiteResult result = OnlyResult(check, "require-no-other-bramo-install");
    EXPECT_EQ(result.GetType(), PreRequisiteType::CriticalRetry);
    // Both causes ask for a retry, but the full disk text names the lock file while the missing
    // rights text names its folder. Both paths come from the lock object itself, so they match
    // what the check tried to use.
    if (full) {
        EXPECT_EQ(result.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefNotEnoughSpace]");
        EXPECT_EQ(
            result.GetPreRequisiteDescription(),
            QStringLiteral("[FixedPrereqErrorDescrLockFileDiskFull|Path[%1]]").arg(lock.GetLockFilePath()));
    } else {
        EXPECT_EQ(result.GetPreRequisiteTitle(), "[FixedPrereqErrorBriefNoPermission]");
        EXPECT_EQ(result.GetPreRequisiteDescription(),
                  QStringLiteral("[FixedPrereqErrorDescrNoPermission|DirectoryName[%1]]")
                      .arg(lock.GetLockFolder()));
    }
}

// A lock file that cannot be made is no other installation: the check names what stands in the way.
TEST(PreRequisiteRequireNoOtherBramoInstall, ALockFolderThatCannotBeWrittenIsReportedAsMissingRights)
{
    TestSupport::TempSystemRoot root;
    ASSERT_TRUE(root.IsValid());
    // Root writes anywhere: the lock folder is a plain file instead.
    ASSERT_TRUE(QDir(root.UserRuntime()).removeRecursively());
    // Takes the place of the removed folder under the same path. A file cannot contain a lock
    // file, so creating one fails for root as well.
    QFile blocker(root.UserRuntime());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TestSupport::ProcessResult child =
        TestSupport::RunTestInChild("InstallerLockChild.ReportsWhyTheLockFileCannotBeMade", false);
    // The failed expectations happen in the child process, so its output is attached here to show
    // which one it was.
    EXPECT_TRUE(TestSupport::ChildTestPassed(child)) << child.standardOutput.toStdString();
}

TEST(PreRequisiteRequireNoOtherBramoInstall, ALockFolderOnAFullDiskIsReportedAsAFullDisk)
{
    if (!TestSupport::FullVolume::IsAvailable()) {
        GTEST_SKIP() << "this machine makes no user and mount namespaces, so no full volume";
    }
    TestSupport::TempSystemRoot root;
    ASSERT_TRUE(root.IsValid());
    // The extra variable tells the child to expect the full disk texts; without it the child would
    // compare against those for missing rights.
    const TestSupport::ProcessResult child = TestSupport::RunTestInChildOnFullVolume(
        root.UserRuntime(), QStringLiteral("InstallerLockChild.ReportsWhyTheLockFileCannotBeMade"),
        {{QStringLiteral("BRAMO_TEST_LOCK_FOLDER_FULL"), QStringLiteral("1")}});
    EXPECT_TRUE(TestSupport::ChildTestPassed(child)) << TestSupport::ResultReport(child);
}

TEST(PreRequisiteDisabledByDowngrade, AlwaysFailsWhenItRunsAndAlwaysWritesItsEndLine)
{
    TestSupport::LogCapture log;
    PreRequisiteDisabledByDowngrade check({}, "Studio", Core::Version("2.1.0.7"));
    const PreRequisiteResult result = OnlyResult(check, "disabled-by-downgrade");
    EXPECT_EQ(result.GetType(), PreRequisiteType::Critical);
    // The expected version goes through ToString, so the test checks how the title is put together
    // and not how a version is printed.
    EXPECT_EQ(result.GetPreRequisiteTitle(), "[PrereqErrorNodeDisabledByDowngrade|Product[Studio]|Version[" +
                                                 Core::Version("2.1.0.7").ToString() + "]]");
    EXPECT_EQ(result.GetPreRequisiteDescription(), "[PrereqErrorDescrNodeDisabledByDowngrade]");

    const QString end =
        "PreRequisite for product node is disabled by downgrade end [PreRequisiteDisabledByDowngrade]";
    // OnlyResult has already logged this line, so the count is taken now and only the growth
    // caused by the next call is checked.
    const qsizetype endsBefore = log.Messages().count(end);
    MetaVariablesManager environment;
    // Modify gives no result, unlike Install in the same sequence, yet the end line must still be
    // written exactly once.
    EXPECT_TRUE(
        check.Execute(environment, InstallMode::Modify, PreRequisiteSequence::AfterLoading, {}).isEmpty());
    EXPECT_EQ(log.Messages().count(end), endsBefore + 1);
}

} // namespace
