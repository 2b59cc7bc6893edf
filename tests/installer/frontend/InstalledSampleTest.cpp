/*
 * Keeps one heap-allocated machine in a static pointer that the tests of a suite share.
 */
#include "tests/installer/frontend/InstalledSampleTest.h"

namespace BramoInstaller::TestSupport {

SampleJobMachine* InstalledSampleTest::machine = nullptr;

void InstalledSampleTest::SetUpTestSuite()
{
    machine = new SampleJobMachine();
    ASSERT_NO_FATAL_FAILURE(machine->InstallSample());
}

void InstalledSampleTest::TearDownTestSuite()
{
    delete machine;
    // Suites derived from this class share the one pointer, so it must not dangle between them.
    machine = nullptr;
}

} // namespace BramoInstaller::TestSupport
