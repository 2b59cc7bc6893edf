#include "core/utils/ExecutionTimer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;

TEST(ExecutionTimer, ReportsOnlyFinishedRunsAndWarnsOtherwise)
{
    TestSupport::LogCapture log;
    ExecutionTimer timer("IOperation");
    EXPECT_EQ(timer.FinishTimer(), 0);
    EXPECT_TRUE(log.Contains("ExecutionTimer 'IOperation' <FinishTimer> called before starting timer"));
    EXPECT_EQ(timer.GetExecutionTimeSec(), 0);
    EXPECT_TRUE(log.Contains("ExecutionTimer 'IOperation' <GetExecutionTimeSec> called without finish"));

    timer.SetName("");
    timer.SetName("Install");
    timer.StartTimer();
    EXPECT_EQ(timer.FinishTimer(), 0); // shorter than a second
    EXPECT_EQ(timer.FinishTimer(), 0);
    EXPECT_TRUE(log.Contains("ExecutionTimer 'Install' <FinishTimer> called before starting timer"));
    EXPECT_EQ(timer.GetExecutionTimeSec(), 0);

    timer.Reset();
    EXPECT_EQ(timer.GetExecutionTimeSec(), 0);
    EXPECT_TRUE(log.Contains("ExecutionTimer 'Install' <GetExecutionTimeSec> called without finish"));
}
