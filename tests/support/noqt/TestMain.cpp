#include "tests/support/noqt/TestRunFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The main of the test programs that link no Qt, with what the common main gives its programs besides the
// Qt application object: the run's own temporary and runtime folders, so a check of a single-instance lock
// never meets another test's and nothing is left in the temporary folder the run was given.
int main(int argc, char** argv)
{
    BramoInstaller::TestSupport::NoQt::TestRunFolders folders;
    // No session bus of the person running the tests, for the windows of the programs they start.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    ::testing::InitGoogleTest(&argc, argv);
    folders.ExpectNothingLeftAfterTheTests();
    return RUN_ALL_TESTS();
}
