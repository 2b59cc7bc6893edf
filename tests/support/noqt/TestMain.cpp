#include "tests/support/noqt/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The main of the test programs that link no Qt, with what the common main gives its programs besides the
// Qt application object: each test run keeps a runtime folder of its own for the user's lock files, so a
// check of a single-instance lock never meets another test's; a child that a test starts from its own
// program keeps its parent's folder, where the two are meant to meet.
int main(int argc, char** argv)
{
    BramoInstaller::TestSupport::NoQt::TemporaryFolder runtime;
    const char* inherited = std::getenv("BRAMO_TEST_RUNTIME_DIR");
    if ((!inherited || !*inherited) && runtime.IsValid()) {
        ::setenv("XDG_RUNTIME_DIR", runtime.FolderPath().c_str(), 1);
        ::setenv("BRAMO_TEST_RUNTIME_DIR", runtime.FolderPath().c_str(), 1);
    }
    // No session bus of the person running the tests, for the windows of the programs they start.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
