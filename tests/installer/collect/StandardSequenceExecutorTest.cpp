/*
 * Drives the sequence executor with scripted operations and compares what it did with two records:
 * the journal, where the operations note each execute, stop and rollback, and a recorder of the
 * executor's signals. An operation with a manifest has to wait until its package is collected,
 * while one without can run at once. Tests add their operations first, then build the executor,
 * which takes the sequence away, and connect the recorder before starting. A failure or a stop
 * undoes the finished operations in reverse order, and the run ends with one final status. Most
 * results come through the event loop, so the tests wait for a condition before they compare.
 */
#include "installer/operations/StandardSequenceExecutor.h"

#include "core/download/DownloadTimings.h"
#include "core/download/UrlReplacement.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "installer/operations/CompleteOperation.h"
#include "tests/installer/collect/CollectFixture.h"
#include "tests/installer/collect/TestOperation.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestContent.h"

#include <QThread>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using namespace BramoInstaller::TestSupport;

namespace {

using Status = Operations::OperationCompletionStatus;

// The adjacent pieces join into one string without separators, so the spaces and line breaks
// inside them count. The text has to occur word for word in the reported errors.
const QString packageIntegrityText = QStringLiteral(
    "Integrity check failed. It could happen for the following reasons:\n The corrupted or missing file in "
    "the "
    "package. Try to download full installer package again and restart installation.\n The corrupted data "
    "storage device on your machine. Please perform storage device health tests to rule out this reason. You "
    "may "
    "also refer to the installation guide for details.");

/// What the executor reported.
struct ExecutorRun
{
    // The executor is the context object, so the slots run on its thread. That suits tests where
    // both live on the test's own thread; the test with a worker thread connects a receiver of its
    // own instead.
    explicit ExecutorRun(StandardSequenceExecutor& executor)
    {
        QObject::connect(&executor, &ISequenceExecutor::Finished, &executor,
                         [this](ExecutionStatus status) { finished.append(status); });
        QObject::connect(&executor, &ISequenceExecutor::OperationStarted, &executor,
                         [this](const std::shared_ptr<IInstallProgressInfo>& info, bool) {
                             // Gives entries such as "Test op2 33": the text shown to the user,
                             // then the progress at the moment the operation starts.
                             started.append(
                                 QStringLiteral("%1 %2").arg(info->GetText()).arg(info->GetProgress()));
                         });
        QObject::connect(&executor, &ISequenceExecutor::SequenceReadyRun, &executor,
                         [this](const QStringList& ids) { readyRun.append(ids); });
        QObject::connect(&executor, &ISequenceExecutor::ConnectionError, &executor,
                         [this] { ++connectionErrors; });
    }
    // Gives false when the time runs out. The list is never cleared, so a second call after a
    // finish returns true at once.
    bool WaitFinished(int timeoutMs = TestSupport::PatientWaitMs)
    {
        return WaitUntil([&] { return !finished.isEmpty(); }, timeoutMs);
    }

    // A list and not a single value, so that a run reporting its end twice fails the comparison
    // with a one-element list.
    QList<ExecutionStatus> finished;
    QStringList started;
    QList<QStringList> readyRun;
    int connectionErrors = 0;
};

class StandardSequenceExecutorTest : public CollectFixture
{
protected:
    /// Appends an operation; with a manifest its package is collected into "<folder>" first.
    TestOperation* Add(const QString& id, const TestOperation::Plan& plan = {},
                       const DataModel::UnifiedPackageManifest* manifest = nullptr,
                       const QString& folder = QString())
    {
        auto operation = std::make_unique<TestOperation>(id, journal, plan);
        // The sequence owns the operation from here on, and later the executor that takes the
        // sequence over. Moving the unique_ptr does not move the operation, so the raw pointer
        // stays valid as long as that owner lives.
        TestOperation* raw = operation.get();
        if (manifest != nullptr) {
            raw->SetObjectId(manifest->GetObjectId());
            PackageCollectionRequest request;
            // The id is what ties the collector's report back to the operation. An id that matches
            // no operation is logged as a warning and otherwise passed over.
            request.operationId = id;
            // Source and destination are the same folder, so a file laid there before the start is
            // already in its place and needs no download.
            request.localSourceDirectory = Path(folder);
            request.destinationDirectory = Path(folder);
            request.manifest = manifest;
            sequence->collectionRequests.append(request);
        } else {
            // No package will be reported for this operation, so it must be ready from the start;
            // otherwise the run would wait for it until collecting ends and then roll back.
            raw->SetCanExecute(true);
        }
        sequence->operations.push_back(std::move(operation));
        return raw;
    }
    /// A manifest without payloads, kept for the test's lifetime.
    const DataModel::UnifiedPackageManifest* FileLess(const QString& id)
    {
        // No server is needed because there are no files to give URLs to. The vector holds
        // pointers, so its growth does not move the manifests handed out earlier.
        manifests.push_back(MakeManifest(id, {}, nullptr));
        return manifests.back().get();
    }
    const DataModel::UnifiedPackageManifest* Keep(std::unique_ptr<DataModel::UnifiedPackageManifest> manifest)
    {
        // Takes ownership, because the collection request holds a bare pointer that has to stay
        // valid for the whole run.
        manifests.push_back(std::move(manifest));
        return manifests.back().get();
    }
    std::unique_ptr<StandardSequenceExecutor> Executor()
    {
        // Leaves the fixture's sequence null, so every operation has to be added before this call,
        // and it can be called once per test.
        return std::make_unique<StandardSequenceExecutor>(std::move(sequence), &downloadManager);
    }
    // Takes a fresh snapshot at each call, so it has to be called after the run has set the field.
    // A field that was not set reads as an empty string.
    static QString Field(const QString& name) { return Core::Stat::FieldsSnapshot().value(name); }

    // The operations write here while they run. Like the manifests, it belongs to the base fixture
    // and so outlives the executors, which are locals of a test or members of a derived fixture.
    QStringList journal;
    std::unique_ptr<OperationsSequence> sequence = std::make_unique<OperationsSequence>();
    std::vector<std::unique_ptr<DataModel::UnifiedPackageManifest>> manifests;
};

TEST_F(StandardSequenceExecutorTest, AnEmptySequenceSucceedsWithoutCollecting)
{
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    // Compared without a wait: with nothing to run, the executor has to report its end within
    // Start itself.
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_TRUE(log.LeveledMessages().contains(QStringLiteral(
        "WARNING : <StandardSequenceExecutor>: Sequence will not be executed, because it's already "
        "completed.")));
    EXPECT_EQ(CountMessages(QStringLiteral("Started payloads collecting.")), 0);
}

// Packages without files are complete at once: the run neither waits for them nor rolls back.
TEST_F(StandardSequenceExecutorTest, PackagesWithoutFilesRunToTheEnd)
{
    Add(QStringLiteral("op1"), {}, FileLess(QStringLiteral("pkg.a")), QStringLiteral("a"));
    Add(QStringLiteral("op2"), {}, FileLess(QStringLiteral("pkg.b")), QStringLiteral("b"));
    Add(QStringLiteral("op3"), {}, FileLess(QStringLiteral("pkg.c")), QStringLiteral("c"));
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_EQ(journal, (QStringList{"execute op1", "execute op2", "execute op3"}));
    // The outer list has one entry, so the three packages are announced together in a single
    // signal, in the order of the sequence.
    EXPECT_EQ(run.readyRun, (QList<QStringList>{{"pkg.a,v=1.0.0", "pkg.b,v=1.0.0", "pkg.c,v=1.0.0"}}));
    // The progress is the share of operations already behind the one that starts, rounded down: 0
    // of 3 is 0, 1 of 3 is 33, 2 of 3 is 66.
    EXPECT_EQ(run.started, (QStringList{"Test op1 0", "Test op2 33", "Test op3 66"}));
}

// The steps that only undo on rollback run unseen while the run goes forward, and are shown when it goes
// back.
TEST_F(StandardSequenceExecutorTest, StepsThatOnlyUndoAreNotShownWhileTheRunGoesForward)
{
    Add(QStringLiteral("op1"));
    auto complete = std::make_unique<Operations::CompleteOperation>(
        QStringLiteral("complete"), QStringLiteral("Finalizing removal."), true, false, false);
    // This step bypasses Add, so it has to be made ready by hand.
    complete->SetCanExecute(true);
    sequence->operations.push_back(std::move(complete));
    Add(QStringLiteral("op2"));
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(run.WaitFinished(30000));
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    // The hidden step still counts in the progress: op2 has two of three operations before it,
    // which gives 66, where leaving the step out would give 50.
    EXPECT_EQ(run.started, (QStringList{"Test op1 0", "Test op2 66"}));
}

struct FailureCase
{
    const char* name;
    // What the rollback of op1 ends with. It is the last step of the way back, so the journal is
    // the same in both cases and the final status alone tells them apart.
    Status firstRollback;
    ExecutionStatus expected;
};

class ThirdOfFiveFails : public StandardSequenceExecutorTest,
                         public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(ThirdOfFiveFails, RollsBackTheSecondThenTheFirst)
{
    const QStringList ids{"pkg.a", "pkg.b", "pkg.c", "pkg.d", "pkg.e"};
    for (int i = 0; i < ids.size(); ++i) {
        TestOperation::Plan plan;
        // Index 2 is op3, the operation that fails; index 0 below is op1, whose rollback follows
        // the test parameter.
        plan.execute = i == 2 ? Status::Fail : Status::Success;
        plan.rollback = i == 0 ? GetParam().firstRollback : Status::Success;
        Add(QStringLiteral("op%1").arg(i + 1), plan, FileLess(ids.at(i)), ids.at(i));
    }
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{GetParam().expected});
    // The failed op3 is not rolled back itself, and op4 and op5 are never started although their
    // packages have no files to wait for.
    EXPECT_EQ(journal,
              (QStringList{"execute op1", "execute op2", "execute op3", "rollback op2", "rollback op1"}));
    EXPECT_EQ(Field(QStringLiteral("failedOperationId")), QStringLiteral("pkg.c"));
    EXPECT_EQ(Field(QStringLiteral("failedOperationVersion")), QStringLiteral("1.0.0"));
    EXPECT_EQ(Field(QStringLiteral("failedOperationObjectId")), QStringLiteral("pkg.c,v=1.0.0"));
    EXPECT_EQ(Field(QStringLiteral("failedOperationType")), QStringLiteral("install"));
    EXPECT_EQ(Field(QStringLiteral("failedOperationReason")), QStringLiteral("TestFailure"));
    // 20 fits the place of op2, the first to be undone: one operation out of five stands before
    // it, 1 * 100 / 5.
    EXPECT_TRUE(run.started.contains(QStringLiteral("Rolling back changes... 20")));
}

// A failure whose rollback succeeds ends as Rollback; one failing rollback step turns the whole
// run into Fail. The names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rollback, ThirdOfFiveFails,
    ::testing::Values(FailureCase{"RollbackSucceeds", Status::Success, ExecutionStatus::Rollback},
                      FailureCase{"RollbackStepFails", Status::Fail, ExecutionStatus::Fail}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(StandardSequenceExecutorTest, AFailingFirstOperationRollsNothingBack)
{
    TestOperation::Plan fail;
    fail.execute = Status::Fail;
    Add(QStringLiteral("op1"), fail, FileLess(QStringLiteral("pkg.a")), QStringLiteral("a"));
    Add(QStringLiteral("op2"));
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(run.WaitFinished());
    // The status is Rollback even though no operation had finished before the failure and the
    // journal shows nothing undone.
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Rollback});
    EXPECT_EQ(journal, QStringList{"execute op1"});
    EXPECT_EQ(Field(QStringLiteral("failedOperationObjectId")), QStringLiteral("pkg.a,v=1.0.0"));
}

TEST_F(StandardSequenceExecutorTest, ASuccessWithFailLetsTheRunGoOn)
{
    TestOperation::Plan partial;
    partial.execute = Status::SuccessWithFail;
    Add(QStringLiteral("op1"), partial);
    Add(QStringLiteral("op2"));
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(run.WaitFinished());
    // The partial result of op1 is kept to the end: the full success of op2 afterwards does not
    // turn the run back into Success.
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::SuccessWithFail});
    EXPECT_EQ(journal, (QStringList{"execute op1", "execute op2"}));
}

// A stop does not interrupt the running operation: once it has finished it is rolled back first.
TEST_F(StandardSequenceExecutorTest, AStopWhileAnOperationRunsRollsItBackWhenItEnds)
{
    Add(QStringLiteral("op1"));
    TestOperation::Plan hold;
    hold.hold = true;
    TestOperation* second = Add(QStringLiteral("op2"), hold);
    Add(QStringLiteral("op3"));
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    // Without this wait the stop could come before op2 has begun, and the test would no longer
    // cover a running operation.
    ASSERT_TRUE(WaitUntil([&] { return second->IsHeld(); }));
    executor->Stop();
    // Comes after the stop on purpose: released first, op2 could end as an ordinary success and
    // let op3 start. Although it ends with Success here, it is undone, and the run counts as
    // cancelled.
    second->Release(Status::Success);
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Cancel});
    EXPECT_EQ(journal, (QStringList{"execute op1", "execute op2", "rollback op2", "rollback op1"}));
}

// The download-only run's stop: the running operation is cancelled, the ones before it are rolled back.
TEST_F(StandardSequenceExecutorTest, CancellingTheCurrentOperationRollsBackTheOnesBefore)
{
    Add(QStringLiteral("op1"));
    TestOperation::Plan hold;
    hold.hold = true;
    TestOperation* second = Add(QStringLiteral("op2"), hold);
    Add(QStringLiteral("op3"));
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(WaitUntil([&] { return second->IsHeld(); }));
    executor->Stop();
    // Ends the held operation without a Release. The journal therefore shows "stop op2" and no
    // rollback of op2, unlike a stop that lets the operation finish.
    executor->CancelCurrentOperation();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Cancel});
    EXPECT_EQ(journal, (QStringList{"execute op1", "execute op2", "stop op2", "rollback op1"}));
}

TEST_F(StandardSequenceExecutorTest, AReportForAnUnknownOperationIsOnlyLogged)
{
    Add(QStringLiteral("op1"), {}, FileLess(QStringLiteral("pkg.a")), QStringLiteral("a"));
    // A copy of the first request with the same manifest and folder, so it is collected without
    // trouble and differs in nothing but the id, which no operation has.
    PackageCollectionRequest ghost = sequence->collectionRequests.first();
    ghost.operationId = QStringLiteral("ghost");
    sequence->collectionRequests.append(ghost);
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_TRUE(log.LeveledMessages().contains(QStringLiteral("WARNING : No such operation id 'ghost'")));
}

// The collector ends while the current operation still waits for a package that nobody reports.
TEST_F(StandardSequenceExecutorTest, AnOperationWhosePackageIsNeverReportedRollsTheRunBack)
{
    Add(QStringLiteral("op1"), {}, FileLess(QStringLiteral("pkg.a")), QStringLiteral("a"));
    TestOperation* orphan = Add(QStringLiteral("op2"));
    // Takes back the readiness that Add gives an operation without a manifest. As no request was
    // added for it either, no report can ever make it ready, and the end of collecting has to end
    // the wait.
    orphan->SetCanExecute(false);
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Rollback});
    EXPECT_EQ(journal, (QStringList{"execute op1", "rollback op1"}));
}

TEST_F(StandardSequenceExecutorTest, AnOperationThatLostItsConnectionRunsAgainOnRetry)
{
    TestOperation::Plan flaky;
    // The first execution loses its connection and the second goes through.
    flaky.connectionErrors = 1;
    Add(QStringLiteral("op1"), flaky);
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(WaitUntil([&] { return run.connectionErrors == 1; }));
    // A lost connection leaves the run open: nothing is undone or finished until the caller
    // decides to retry.
    EXPECT_TRUE(run.finished.isEmpty());
    executor->RetryCurrentOperation();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_EQ(journal, (QStringList{"execute op1", "execute op1"}));
}

// A package whose download does not match its checksum fails the run before its operation: what ran is
// rolled back and the user is told why.
TEST_F(StandardSequenceExecutorTest, ABadDownloadFailsItsPackageAndRollsBack)
{
    auto server = NewServer();
    const TestPayloadFile file{QStringLiteral("payload.bin"), MakeContent(50000, 1)};
    // The manifest is made from the content with seed 1 while the server gives out seed 2. Both
    // are 50000 bytes long, so the checksum and not the size has to reveal the difference.
    server->AddFile(QStringLiteral("/pkg.b/payload.bin"), MakeContent(50000, 2));
    Add(QStringLiteral("op1"), {}, FileLess(QStringLiteral("pkg.a")), QStringLiteral("a"));
    Add(QStringLiteral("op2"), {}, Keep(MakeManifest(QStringLiteral("pkg.b"), {file}, server.get())),
        QStringLiteral("b"));
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Rollback});
    EXPECT_EQ(journal, (QStringList{"execute op1", "rollback op1"}));
    EXPECT_TRUE(Core::Log::GetUserInterfaceErrors().contains(packageIntegrityText));
}

// The first package is on disk, the second still downloads (its range stalls on the server): the first
// operation runs and ends meanwhile; the second runs once its file has arrived and verified.
TEST_F(StandardSequenceExecutorTest, TheFirstPackageInstallsWhileTheNextStillDownloads)
{
    auto server = NewServer();
    const TestPayloadFile local{QStringLiteral("local.bin"), MakeContent(20000, 3)};
    const TestPayloadFile remote{QStringLiteral("remote.bin"), MakeContent(2 * 1024 * 1024, 4)};
    Lay(QStringLiteral("a/local.bin"), local.content);
    Serve(*server, QStringLiteral("pkg.b"), {remote});
    // Offset 0 holds the file back from its first byte, so op2 cannot become ready while op1 runs.
    server->SetStallFromOffset(QStringLiteral("/pkg.b/remote.bin"), 0);
    // Keeps the test short: a stalled range is given up after one second and can be asked for
    // again once the stall is lifted. It has to be set before the download starts.
    Core::DownloadManager::DownloadTimings::SetRangeTimeout(1000);
    Add(QStringLiteral("op1"), {}, Keep(MakeManifest(QStringLiteral("pkg.a"), {local}, nullptr)),
        QStringLiteral("a"));
    Add(QStringLiteral("op2"), {}, Keep(MakeManifest(QStringLiteral("pkg.b"), {remote}, server.get())),
        QStringLiteral("b"));
    auto executor = Executor();
    ExecutorRun run(*executor);
    executor->Start();
    ASSERT_TRUE(WaitUntil([&] {
        return CountMessages(QStringLiteral("Operation 'pkg.a,v=1.0.0' execution is finished")) > 0;
    }));
    EXPECT_EQ(journal, QStringList{"execute op1"});
    // A missing or partly written file is fine at this point; a whole one would mean that the
    // stall did not hold. Exists comes first so that an absent file is not read.
    EXPECT_FALSE(Exists(QStringLiteral("b/remote.bin")) &&
                 Read(QStringLiteral("b/remote.bin")) == remote.content);

    // The offset -1 switches the stall off.
    server->SetStallFromOffset(QStringLiteral("/pkg.b/remote.bin"), -1);
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(run.finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_EQ(journal, (QStringList{"execute op1", "execute op2"}));
    EXPECT_EQ(Read(QStringLiteral("b/remote.bin")), remote.content);
    // The duration differs from run to run, so the test asks no more than that it was recorded.
    EXPECT_FALSE(Field(QStringLiteral("downloadDuration")).isEmpty());
}

/// The server of the second package goes away while its files are downloading.
class LostConnection : public StandardSequenceExecutorTest
{
protected:
    // Leaves the run open after a connection error, with op1 done and op2 waiting for its files;
    // each test then decides how it goes on. It returns void because the ASSERT macros leave the
    // function with a plain return.
    void StartAndLoseTheServer()
    {
        server = NewServer();
        for (int i = 0; i < 3; ++i) {
            // Sizes and seeds differ by one from file to file (3145728, 3145729 and 3145730
            // bytes), so files mixed up with one another would not pass.
            files.append({QStringLiteral("part%1.bin").arg(i), MakeContent(3 * 1024 * 1024 + i, 40 + i)});
        }
        Serve(*server, QStringLiteral("pkg.b"), files);
        // Holds back the last file, so the package cannot be complete before the server goes away.
        server->SetStallFromOffset(QStringLiteral("/pkg.b/part2.bin"), 0);
        Add(QStringLiteral("op1"), {}, FileLess(QStringLiteral("pkg.a")), QStringLiteral("a"));
        Add(QStringLiteral("op2"), {}, Keep(MakeManifest(QStringLiteral("pkg.b"), files, server.get())),
            QStringLiteral("b"));
        executor = Executor();
        run = std::make_unique<ExecutorRun>(*executor);
        executor->Start();
        ASSERT_TRUE(
            WaitUntil([&] { return server->CountRequests("GET", QStringLiteral("/pkg.b/part2.bin")) > 0; }));
        // Read before the reset, as the server is gone afterwards. The manifest keeps its URLs
        // under this base, and the resume test maps it to the new server.
        oldBase = server->Url(QString());
        server.reset();
        ASSERT_TRUE(WaitUntil([&] { return run->connectionErrors > 0; }));
        EXPECT_TRUE(run->finished.isEmpty());
        EXPECT_EQ(journal, QStringList{"execute op1"});
    }

    // These are members because the run goes on after the helper returns. They are destroyed from
    // the bottom up, the recorder before the executor.
    std::unique_ptr<LoopbackHttpServer> server;
    QList<TestPayloadFile> files;
    QString oldBase;
    std::unique_ptr<StandardSequenceExecutor> executor;
    std::unique_ptr<ExecutorRun> run;
};

TEST_F(LostConnection, AStopRollsBackWhatRanAndEndsCancelled)
{
    StartAndLoseTheServer();
    executor->Stop();
    ASSERT_TRUE(run->WaitFinished());
    EXPECT_EQ(run->finished, QList<ExecutionStatus>{ExecutionStatus::Cancel});
    EXPECT_EQ(journal, (QStringList{"execute op1", "rollback op1"}));
}

TEST_F(LostConnection, AResumeFinishesWithEveryFileWhole)
{
    StartAndLoseTheServer();
    auto replacement = NewServer();
    Serve(*replacement, QStringLiteral("pkg.b"), files);
    // Has to come before Resume: the requests still carry the old base and would otherwise go to
    // the server that is gone.
    Core::DownloadManager::UrlReplacement::Add(oldBase, replacement->Url(QString()));
    executor->Resume();
    ASSERT_TRUE(run->WaitFinished());
    EXPECT_EQ(run->finished, QList<ExecutionStatus>{ExecutionStatus::Success});
    EXPECT_EQ(journal, (QStringList{"execute op1", "execute op2"}));
    // Covers the files that were complete, partly loaded or not begun when the connection broke;
    // whatever was kept of them, each must equal its original.
    for (const TestPayloadFile& file : files) {
        EXPECT_EQ(Read(QStringLiteral("b/") + file.name), file.content) << file.name.toStdString();
    }
}

// As in the engine: the executor and its operations live on a worker thread, and the stop request comes
// from another thread while an operation runs.
TEST_F(StandardSequenceExecutorTest, AStopFromAnotherThreadReachesTheExecutorOnItsOwnThread)
{
    QThread worker;
    worker.start();
    Add(QStringLiteral("op1"), {}, FileLess(QStringLiteral("pkg.a")), QStringLiteral("a"));
    TestOperation::Plan hold;
    hold.hold = true;
    TestOperation* second = Add(QStringLiteral("op2"), hold);
    // Done while the fixture still holds the sequence, as Executor() takes it away. Qt lets an
    // object be moved to another thread from the one it lives on, so this has to happen here.
    for (const std::unique_ptr<Operations::IOperation>& operation : sequence->operations) {
        operation->moveToThread(&worker);
    }
    // Given up by its unique_ptr because the executor must be deleted on the worker thread and not
    // at the end of this scope.
    StandardSequenceExecutor* executor = Executor().release();
    executor->moveToThread(&worker);
    // Lives on the test's thread, so the finished signal is queued to it and the list below is
    // touched by this thread alone.
    QObject here;
    QList<ExecutionStatus> finished;
    QObject::connect(executor, &ISequenceExecutor::Finished, &here,
                     [&finished](ExecutionStatus status) { finished.append(status); });

    QMetaObject::invokeMethod(executor, &StandardSequenceExecutor::Start, Qt::QueuedConnection);
    ASSERT_TRUE(WaitUntil([&] {
        bool held = false;
        // Reads the flag on the operation's own thread. The call blocks until the lambda has run,
        // so capturing the local by reference is fine.
        QMetaObject::invokeMethod(
            second, [&] { held = second->IsHeld(); }, Qt::BlockingQueuedConnection);
        return held;
    }));
    // Called directly from this thread and before the release is queued, so the request is made
    // while op2 is still held. As op2 is the last operation, a release that came first could let
    // the run end as Success.
    executor->Stop();
    QMetaObject::invokeMethod(
        second, [second] { second->Release(TestOperation::Status::Success); }, Qt::QueuedConnection);
    ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(finished, QList<ExecutionStatus>{ExecutionStatus::Cancel});

    // Deletes the executor where it lives, and blocks so that it is gone before the worker's event
    // loop is told to quit.
    QMetaObject::invokeMethod(
        executor, [executor] { delete executor; }, Qt::BlockingQueuedConnection);
    worker.quit();
    // After this the worker can no longer write to the journal, so it can be read here. A QThread
    // must also have ended before it is destroyed.
    worker.wait();
    EXPECT_EQ(journal, (QStringList{"execute op1", "execute op2", "rollback op2", "rollback op1"}));
}

} // namespace
