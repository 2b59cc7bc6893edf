// The watch over condition evaluations, with real engines: an evaluation that a native call keeps busy
// ends the process a grace after it was stopped, and an evaluation that leaves by an exception leaves no
// engine behind in the watch. In children of their own, as both end or mark the process for good.

#include "core/expression/EvaluationWatch.h"

#include <QJSEngine>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>

using BramoInstaller::Expression::EvaluationWatch;

namespace {

using namespace std::chrono_literals;

// What the watch told before it ended the process: the code and the reason, on the standard error.
void WriteRunEnd(int exitCode, const QString& reason)
{
    std::fprintf(stderr, "run end %d: %s\n", exitCode, reason.toUtf8().constData());
}

// The evaluating thread stands still past the limit and its grace, as in a long native call: it never
// reaches the engine's next instruction, where the stop would be seen. Ends the child with 0 when the watch
// did not end it.
// With interruptAfter, the run is interrupted that long after the evaluation began.
void StandStillUnderTheWatch(std::chrono::milliseconds limit, bool interrupt,
                             std::chrono::milliseconds interruptAfter = 0ms)
{
    EvaluationWatch watch;
    watch.SetRunEnd(&WriteRunEnd);
    QJSEngine engine;
    EvaluationWatch::Evaluation evaluation(watch, engine, QStringLiteral("busy()"), limit);
    if (interrupt) {
        std::this_thread::sleep_for(interruptAfter);
        watch.InterruptAll();
    }
    std::this_thread::sleep_for(EvaluationWatch::Grace * 10);
    std::_Exit(0);
}

TEST(EvaluationWatchDeathTest, AnEvaluationBusyPastItsLimitEndsTheProcessAsAFailure)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        StandStillUnderTheWatch(50ms, false), ::testing::ExitedWithCode(1),
        "run end 1: <ExpressionQJS>: error :the evaluation of \" busy\\(\\) \" did not end within 0.05 s "
        "and could not be stopped: the run ends");
}

TEST(EvaluationWatchDeathTest, AnEvaluationBusyAfterAnInterruptEndsTheProcessAsInterrupted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        StandStillUnderTheWatch(1h, true), ::testing::ExitedWithCode(2),
        "run end 2: <ExpressionQJS>: error :the evaluation of \" busy\\(\\) \" did not stop after the "
        "run was interrupted: the run ends");
}

// An interrupt within the grace of the time limit ends the run as interrupted: the user asked for it.
TEST(EvaluationWatchDeathTest, AnInterruptWithinTheGraceOfTheLimitEndsTheProcessAsInterrupted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        StandStillUnderTheWatch(50ms, true, 500ms), ::testing::ExitedWithCode(2),
        "run end 2: <ExpressionQJS>: error :the evaluation of \" busy\\(\\) \" did not stop after the "
        "run was interrupted: the run ends");
}

// One that stops within its grace ends as a stopped evaluation, and the process goes on.
TEST(EvaluationWatch, AnEvaluationThatStopsWithinItsGraceIsOnlyStopped)
{
    EvaluationWatch watch;
    QJSEngine engine;
    EvaluationWatch::Evaluation evaluation(watch, engine, QStringLiteral("ends()"), 1h);
    watch.InterruptAll();
    EXPECT_EQ(evaluation.End(), EvaluationWatch::Stop::Interrupted);
    EXPECT_EQ(evaluation.End(), EvaluationWatch::Stop::None);
    EvaluationWatch::Evaluation later(watch, engine, QStringLiteral("later()"), 1h);
    EXPECT_EQ(later.Refused(), EvaluationWatch::Stop::Interrupted);
}

// An evaluation that leaves by an exception (an engine out of memory) ends its watch all the same: the
// engine, freed since, is not stopped by a later interrupt nor by the end of its time.
TEST(EvaluationWatchDeathTest, AnExceptionOutOfAnEvaluationLeavesNoEngineInTheWatch)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EvaluationWatch watch;
            auto engine = std::make_unique<QJSEngine>();
            try {
                EvaluationWatch::Evaluation evaluation(watch, *engine, QStringLiteral("f()"), 100ms);
                throw std::bad_alloc();
            } catch (const std::bad_alloc&) {
            }
            engine.reset();
            watch.InterruptAll();
            std::this_thread::sleep_for(300ms);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
