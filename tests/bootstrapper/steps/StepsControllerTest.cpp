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
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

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
        journal << QStringLiteral("rollback %1").arg(label);
        Deliver(workDone ? ReturnCode::Success : ReturnCode::Cancel);
    }

    bool RollbackAvailable() override { return rollbackAvailable; }

    // Ends pending work with the status.
    void Complete(ReturnCode status) { Deliver(status); }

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
