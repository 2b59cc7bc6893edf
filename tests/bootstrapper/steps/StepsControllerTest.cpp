#include "bootstrapper/steps/StepsController.h"
#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/InstallUnitData.h"
#include "bootstrapper/steps/Step.h"
#include "bootstrapper/steps/StepPlan.h"
#include "core/exception/SignatureException.h"
#include "tests/support/BootstrapperMachine.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace BramoInstaller::Bootstrapper {
namespace {

using Core::ReturnCode;
using namespace TestSupport;

// What a stand-in step does when it is executed.
enum class Outcome
{
    Finish,
    Error,
    // The work goes on until the test completes it.
    Pending,
    // The work fails with an exception, as a manifest with a bad signature does.
    Throw,
};

// A step whose work is a line in the journal. Its rollback stops pending work (which then ends as
// cancelled) or undoes finished work, as the real steps do.
class StandInStep : public Step
{
public:
    StandInStep(QString label, std::shared_ptr<InstallUnitData> unit, int share, Outcome outcome,
                QStringList& journal, bool rollbackAvailable = true)
        : Step(std::move(unit), share), label(std::move(label)), outcome(outcome), journal(journal),
          rollbackAvailable(rollbackAvailable)
    {
        SetName(this->label);
    }

    void Execute() override
    {
        journal << QStringLiteral("execute %1").arg(label);
        SetRequired(true);
        workDone = false;
        if (outcome == Outcome::Finish) {
            Deliver(ReturnCode::Success);
        } else if (outcome == Outcome::Error) {
            Deliver(ReturnCode::Error);
        } else if (outcome == Outcome::Throw) {
            throw Core::SignatureException(QStringLiteral("the channel manifest is not signed"));
        }
    }

    void Rollback() override
    {
        if (likeCleaning) {
            journal << QStringLiteral("rollback %1 does nothing").arg(label);
            return;
        }
        if (!workDone && stopsLater) {
            journal << QStringLiteral("stop %1").arg(label);
            return;
        }
        journal << QStringLiteral("rollback %1").arg(label);
        Deliver(workDone ? ReturnCode::Success : ReturnCode::Cancel);
    }

    bool RollbackAvailable() override { return rollbackAvailable && !likeCleaning; }

    void SetOutcome(Outcome value) { outcome = value; }
    // Ends pending work with the status.
    void Complete(ReturnCode status) { Deliver(status); }
    // Pending work that is interrupted only learns of the stop: its own end delivers the result later.
    void StopLater() { stopsLater = true; }
    // As the cleaning step: it cannot be rolled back, and its rollback does nothing.
    void BehaveLikeCleaning() { likeCleaning = true; }

private:
    void Deliver(ReturnCode status)
    {
        workDone = true;
        ResultHandler(status);
    }

    QString label;
    Outcome outcome;
    QStringList& journal;
    bool rollbackAvailable;
    bool workDone = false;
    bool stopsLater = false;
    bool likeCleaning = false;
};

// Everything the steps controller signals, in order.
struct ControllerRecord
{
    explicit ControllerRecord(StepsController& controller)
    {
        QObject::connect(&controller, &StepsController::MainProgressChanged,
                         [this](int delta) { deltas << delta; });
        QObject::connect(&controller, &StepsController::Completed,
                         [this] { endings << QStringLiteral("Completed"); });
        QObject::connect(&controller, &StepsController::Cancelled,
                         [this] { endings << QStringLiteral("Cancelled"); });
        QObject::connect(&controller, &StepsController::Error,
                         [this] { endings << QStringLiteral("Error"); });
        QObject::connect(&controller, &StepsController::RollbackUnavailable,
                         [this] { ++rollbackUnavailable; });
    }
    bool Ended() const { return !endings.isEmpty(); }

    QList<int> deltas;
    QStringList endings;
    int rollbackUnavailable = 0;
};

class StepsControllerTest : public ::testing::Test
{
protected:
    std::shared_ptr<StandInStep> Add(int share, Outcome outcome = Outcome::Finish,
                                     bool rollbackAvailable = true)
    {
        auto step = std::make_shared<StandInStep>(QString::number(steps.size() + 1), nullptr, share, outcome,
                                                  journal, rollbackAvailable);
        steps.append(step);
        controller.AddStep(step);
        return step;
    }

    LogCapture log;
    StepsController controller;
    ControllerRecord record{controller};
    QList<std::shared_ptr<StandInStep>> steps;
    QStringList journal;
};

TEST_F(StepsControllerTest, AnEmptyListCompletesAtOnce)
{
    controller.Execute();
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Completed")});
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> INSTALLING IS STARTED")));
    EXPECT_FALSE(log.Contains(QStringLiteral("INSTALLING IS FINISHED")));
}

TEST_F(StepsControllerTest, CancelInTheThirdOfFiveStepsRollsBackTheThirdSecondAndFirst)
{
    Add(10);
    Add(20);
    const auto third = Add(30, Outcome::Pending);
    Add(15);
    Add(25);
    controller.Execute();
    ASSERT_TRUE(WaitUntil([&] { return journal.contains(QStringLiteral("execute 3")); }));
    controller.Cancel();
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));

    EXPECT_EQ(journal, QStringList({QStringLiteral("execute 1"), QStringLiteral("execute 2"),
                                    QStringLiteral("execute 3"), QStringLiteral("rollback 3"),
                                    QStringLiteral("rollback 2"), QStringLiteral("rollback 1")}));
    // Only the two finished steps gave back their shares.
    EXPECT_EQ(record.deltas, QList<int>({10, 20, -20, -10}));
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Cancelled")});
    EXPECT_EQ(record.rollbackUnavailable, 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> USER CANCELED INSTALLATION")));
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> Moving to step '3:' for rollback")));
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> ROLLING BACK IS FINISHED")));
    // The user's cancel is no step's failure.
    EXPECT_TRUE(controller.GetFailure().IsEmpty());

    // A second cancel while nothing runs any more changes nothing.
    controller.Cancel();
    EXPECT_EQ(journal.size(), 6);
}

TEST_F(StepsControllerTest, AnErrorInTheFourthStepRollsBackFromItAndEndsWithError)
{
    Add(10);
    Add(20);
    Add(30);
    Add(15, Outcome::Error);
    Add(25);
    controller.Execute();
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
    EXPECT_EQ(journal, QStringList({QStringLiteral("execute 1"), QStringLiteral("execute 2"),
                                    QStringLiteral("execute 3"), QStringLiteral("execute 4"),
                                    QStringLiteral("rollback 4"), QStringLiteral("rollback 3"),
                                    QStringLiteral("rollback 2"), QStringLiteral("rollback 1")}));
    EXPECT_EQ(record.deltas, QList<int>({10, 20, 30, -30, -20, -10}));
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Error")});
    EXPECT_TRUE(log.Contains(QStringLiteral("received an error and will be started the rolled back")));
    EXPECT_FALSE(log.Contains(QStringLiteral("USER CANCELED INSTALLATION")));
    // A cancel after the error started the rollback returns at once.
    controller.Cancel();
    EXPECT_EQ(record.rollbackUnavailable, 1);
    // The failure is the fourth step's, which said nothing more; its rollback's cancel does not change it.
    EXPECT_EQ(controller.GetFailure().step, QStringLiteral("4"));
    EXPECT_TRUE(controller.GetFailure().text.isEmpty());

    // A new run forgets the failure of the last one.
    steps.at(3)->SetOutcome(Outcome::Finish);
    record.endings.clear();
    controller.Execute();
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Completed")});
    EXPECT_TRUE(controller.GetFailure().IsEmpty());
}

TEST_F(StepsControllerTest, AnExceptionFromAStepIsItsErrorAndTheEarlierStepsAreRolledBack)
{
    Add(10);
    Add(20, Outcome::Throw);
    controller.Execute();
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
    EXPECT_EQ(journal, QStringList({QStringLiteral("execute 1"), QStringLiteral("execute 2"),
                                    QStringLiteral("rollback 2"), QStringLiteral("rollback 1")}));
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Error")});
    EXPECT_TRUE(log.Contains(QStringLiteral("the channel manifest is not signed")));
    // The exception's text is the step's account of what failed.
    EXPECT_EQ(controller.GetFailure().step, QStringLiteral("2"));
    EXPECT_TRUE(controller.GetFailure().text.contains(QStringLiteral("the channel manifest is not signed")))
        << controller.GetFailure().text.toStdString();
}

TEST_F(StepsControllerTest, AResultThatArrivesWhilePausedCountsOnlyAfterContinue)
{
    Add(40);
    const auto second = Add(60, Outcome::Pending);
    controller.Execute();
    ASSERT_TRUE(WaitUntil([&] { return journal.contains(QStringLiteral("execute 2")); }));
    controller.Pause();
    second->Complete(ReturnCode::Success);
    QCoreApplication::processEvents();
    EXPECT_EQ(record.deltas, QList<int>({40}));
    EXPECT_FALSE(record.Ended());

    controller.Continue();
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
    EXPECT_EQ(record.deltas, QList<int>({40, 60}));
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Completed")});
    // Pausing and continuing again after the result was passed on does not pass it on twice.
    controller.Pause();
    controller.Continue();
    QCoreApplication::processEvents();
    EXPECT_EQ(record.deltas, QList<int>({40, 60}));
}

TEST_F(StepsControllerTest, RollbackUnavailableIsSignalledForAStepWithoutRollbackAndAtTheStartOfARollback)
{
    Add(10);
    Add(10, Outcome::Finish, false);
    Add(10, Outcome::Error);
    controller.Execute();
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
    EXPECT_EQ(record.rollbackUnavailable, 2);
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Error")});
}

TEST_F(StepsControllerTest, ACancelBeforeAQueuedFinishIsHandledRollsBackThatStepAndRunsNoOther)
{
    Add(30);
    Add(70);
    controller.Execute();
    // The first step finished inside Execute; its finish waits in the event queue.
    controller.Cancel();
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(journal, QStringList({QStringLiteral("execute 1"), QStringLiteral("rollback 1")}));
    EXPECT_TRUE(record.deltas.isEmpty());
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Cancelled")});
}

TEST_F(StepsControllerTest, WorkThatEndsAfterTheInterruptIsRolledBackAndTheRollbackGoesOn)
{
    struct Case
    {
        ReturnCode lateResult;
        QString ending;
    };
    const std::vector<Case> cases = {{ReturnCode::Success, QStringLiteral("Cancelled")},
                                     {ReturnCode::Error, QStringLiteral("Error")},
                                     {ReturnCode::Cancel, QStringLiteral("Cancelled")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lateResult));
        StepsController run;
        ControllerRecord runRecord{run};
        QStringList runJournal;
        auto first =
            std::make_shared<StandInStep>(QStringLiteral("1"), nullptr, 10, Outcome::Finish, runJournal);
        auto second =
            std::make_shared<StandInStep>(QStringLiteral("2"), nullptr, 90, Outcome::Pending, runJournal);
        second->StopLater();
        run.AddStep(first);
        run.AddStep(second);
        run.Execute();
        ASSERT_TRUE(WaitUntil([&] { return runJournal.contains(QStringLiteral("execute 2")); }));
        run.Cancel();
        // The work had ended before it saw the stop.
        second->Complete(c.lateResult);
        ASSERT_TRUE(WaitUntil([&] { return runRecord.Ended(); }, 120000));
        QCoreApplication::processEvents();

        const QStringList undone =
            c.lateResult == ReturnCode::Cancel
                ? QStringList{QStringLiteral("rollback 1")}
                : QStringList{QStringLiteral("rollback 2"), QStringLiteral("rollback 1")};
        EXPECT_EQ(runJournal, QStringList({QStringLiteral("execute 1"), QStringLiteral("execute 2"),
                                           QStringLiteral("stop 2")}) +
                                  undone);
        EXPECT_EQ(runRecord.endings, QStringList{c.ending});
        EXPECT_EQ(runRecord.deltas, QList<int>({10, -10}));
    }
}

TEST_F(StepsControllerTest, ACancelThatReachesACleaningStepLetsTheRunGoOnToItsEnd)
{
    Add(10);
    const auto firstCleaning = Add(45, Outcome::Pending);
    firstCleaning->BehaveLikeCleaning();
    Add(45)->BehaveLikeCleaning();
    controller.Execute();
    ASSERT_TRUE(WaitUntil([&] { return journal.contains(QStringLiteral("execute 2")); }));
    controller.Cancel();
    firstCleaning->Complete(ReturnCode::Success);
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }, 120000));
    QCoreApplication::processEvents();

    EXPECT_EQ(journal, QStringList({QStringLiteral("execute 1"), QStringLiteral("execute 2"),
                                    QStringLiteral("rollback 2 does nothing"), QStringLiteral("execute 3")}));
    EXPECT_EQ(record.endings, QStringList{QStringLiteral("Completed")});
    EXPECT_EQ(record.deltas, QList<int>({10, 45, 45}));
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> INSTALLING IS FINISHED")));
}

// A step whose work runs on a thread of its own and reports through a queued call, as the validators, the
// backup manager and the archive handler do. Its rollback asks running work to stop (work that has already
// ended reports its own result) and undoes finished work.
class ThreadedStep : public Step
{
public:
    ThreadedStep(int share, int workIterations) : Step(nullptr, share), workIterations(workIterations)
    {
        SetName(QStringLiteral("Threaded"));
    }
    ~ThreadedStep() override { Join(); }

    void Execute() override
    {
        SetRequired(true);
        Join();
        stopRequested = false;
        reported = false;
        worker.reset(QThread::create([this] {
            volatile int sink = 0;
            for (int i = 0; i < workIterations && !stopRequested; ++i) {
                sink = sink + i;
            }
            const ReturnCode status = stopRequested ? ReturnCode::Cancel : ReturnCode::Success;
            workDone = status == ReturnCode::Success;
            QMetaObject::invokeMethod(
                this, [this, status] { ResultHandler(status); }, Qt::QueuedConnection);
            reported = true;
        }));
        worker->start();
    }

    void Rollback() override
    {
        if (!IsResultDelivered()) {
            stopRequested = true;
            return;
        }
        if (workDone) {
            undone = true;
        }
        ResultHandler(ReturnCode::Cancel);
    }

    void Join()
    {
        if (worker) {
            worker->wait();
        }
    }
    bool HasReported() const { return reported; }
    // Work that ended with success and was not undone by a rollback.
    bool LeftWorkBehind() const { return workDone && !undone; }

private:
    int workIterations;
    std::unique_ptr<QThread> worker;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> reported{false};
    std::atomic<bool> workDone{false};
    bool undone = false;
};

TEST(StepsControllerRaceTest, AFinishRacingTheCancelNeverLeavesTheRunWithoutAnEnd)
{
    LogCapture log;
    QElapsedTimer overall;
    overall.start();
    const qint64 limitMs = 120000;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        StepsController controller;
        ControllerRecord record{controller};
        QStringList journal;
        controller.AddStep(
            std::make_shared<StandInStep>(QStringLiteral("1"), nullptr, 20, Outcome::Finish, journal));
        const auto racing = std::make_shared<ThreadedStep>(30, (round % 10) * 2000);
        controller.AddStep(racing);
        // The last step waits, so the cancel always reaches the run before its end.
        controller.AddStep(
            std::make_shared<StandInStep>(QStringLiteral("3"), nullptr, 50, Outcome::Pending, journal));
        controller.Execute();
        // The first step's finish is queued; once it is handled, the threaded step works. Work without
        // iterations can report in the same turn of the event loop, so its share may be counted already.
        ASSERT_TRUE(WaitUntil([&] { return !record.deltas.isEmpty(); }, 60000));
        switch (round % 3) {
        case 0:
            break;
        case 1:
            // The work has ended and its result waits in the queue when the cancel comes.
            while (!racing->HasReported() && overall.elapsed() < limitMs) {
                QThread::yieldCurrentThread();
            }
            break;
        default:
            QThread::usleep(static_cast<unsigned long>(round % 7) * 20);
            break;
        }
        controller.Cancel();
        ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }, static_cast<int>(limitMs - overall.elapsed())))
            << "the run never ended";
        racing->Join();
        QCoreApplication::processEvents();
        EXPECT_EQ(record.endings, QStringList{QStringLiteral("Cancelled")});
        EXPECT_FALSE(racing->LeftWorkBehind());
        int progress = 0;
        for (const int delta : record.deltas) {
            progress += delta;
        }
        EXPECT_EQ(progress, 0);
    }
}

// The controller over a real, signed bootstrapper manifest with its two units, its steps stood in for.
class BootstrapperStepsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        ASSERT_TRUE(machine.WriteManifest());
        ASSERT_TRUE(bootstrapper.LoadDataFrom(machine.ManifestPath()));
        ASSERT_EQ(bootstrapper.GetDataManager().GetInstallUnits().size(), 2);
        bootstrapper.SetStepFactory([this](const PlannedStep& planned, const StepServices&) {
            return std::make_shared<StandInStep>(StepKindName(planned.kind), planned.unit, planned.share,
                                                 Outcome::Finish, journal);
        });
        QObject::connect(&bootstrapper, &Bootstrapper::installationProgressChanged,
                         [this](int percentage) { progress << percentage; });
        QObject::connect(&bootstrapper, &Bootstrapper::installationSucceeded, [this] { ++succeeded; });
    }

    BootstrapperMachine machine;
    LogCapture log;
    Bootstrapper bootstrapper;
    QStringList journal;
    QList<int> progress;
    int succeeded = 0;
};

TEST_F(BootstrapperStepsTest, AFullRunOfTheFifteenStepsAddsUpTo100)
{
    const QList<int> expected = {5, 10, 15, 20, 30, 40, 45, 50, 60, 70, 75, 80, 90, 95, 100};
    bootstrapper.Execute();
    ASSERT_TRUE(WaitUntil([&] { return succeeded == 1; }));
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(bootstrapper.GetStepsController().GetStepCount(), 15);
    EXPECT_EQ(journal.first(), QStringLiteral("execute Validation"));
    EXPECT_EQ(journal.last(), QStringLiteral("execute Cleaning"));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<Bootstrapper> Moving to step 'Validation:Install Client' for executing")));
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> Step 'Download:Mervik' finished")));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<Bootstrapper> Moving to step 'PreparePackage:' for executing")));

    // A second run uses the same steps and counts from the start again.
    progress.clear();
    bootstrapper.Execute();
    ASSERT_TRUE(WaitUntil([&] { return succeeded == 2; }));
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(bootstrapper.GetStepsController().GetStepCount(), 15);
}

TEST(StepPlanTest, SharesPerUnitAreTheKindsShareDividedByTheUnitCount)
{
    struct Case
    {
        int units;
        QList<int> shares;
    };
    const std::vector<Case> cases = {
        {0, {10}},
        {1, {10, 10, 20, 10, 20, 10, 10, 10}},
        {2, {5, 5, 5, 5, 10, 10, 5, 5, 10, 10, 5, 5, 10, 5, 5}},
        {3, {3, 3, 3, 3, 3, 3, 6, 6, 6, 3, 3, 3, 6, 6, 6, 3, 3, 3, 10, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const QList<std::shared_ptr<InstallUnitData>> units(c.units);
        QList<int> shares;
        for (const PlannedStep& planned : PlanSteps(units)) {
            shares << planned.share;
        }
        EXPECT_EQ(shares, c.shares);
    }
}

} // namespace
} // namespace BramoInstaller::Bootstrapper
