#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test program runs with a Qt application object, as the engines do.
int main(int argc, char** argv)
{
    // The user's lock files live in the runtime folder: each test run has one of its own, so that a check of
    // the installer's single-instance lock never meets the lock of another test or installer. A child that a
    // test starts from its own program keeps its parent's folder, where the two are meant to meet.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("BRAMO_TEST_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("BRAMO_TEST_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    // No session bus of the person running the tests: without one, a window's accessibility bridge would
    // have D-Bus fork a launcher from one of its threads, which a sanitized process can hang in for good.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
