#include "tests/support/noqt/TestRunFolders.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Every test program runs with a Qt application object, as the engines do.
int main(int argc, char** argv)
{
    // The run's own temporary and runtime folders: a check of the installer's single-instance lock never
    // meets the lock of another test or installer, and nothing is left in the temporary folder of the
    // person or machine that runs the tests.
    BramoInstaller::TestSupport::NoQt::TestRunFolders folders;
    // No session bus of the person running the tests: without one, a window's accessibility bridge would
    // have D-Bus fork a launcher from one of its threads, which a sanitized process can hang in for good.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    folders.ExpectNothingLeftAfterTheTests();
    return RUN_ALL_TESTS();
}
