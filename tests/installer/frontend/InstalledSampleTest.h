#pragma once

#include "tests/installer/frontend/SampleJobMachine.h"

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

/// A suite over one machine on which the main job installed the sample: the job runs once before the
/// suite's first test, and the machine goes when its last test has run.
class InstalledSampleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static SampleJobMachine* machine;
};

} // namespace BramoInstaller::TestSupport
