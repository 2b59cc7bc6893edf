#include "tests/support/noqt/TestRunFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

// What Qt keeps for the life of the process and never frees: the D-Bus connection buffer of a window's
// accessibility bridge, and the entries of Qt Quick's image and texture caches that are still referenced
// when the application object goes.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:QQuickPixmap::load\nleak:QSGRenderContext::textureForFactory\n";
}

// Qt's libraries have no frame pointers: only the slow unwinder sees the frames the suppressions name.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

// The window's tests make their application object themselves, as the installer's GUI executor does, so
// this program starts without one.
int main(int argc, char** argv)
{
    // The run's own temporary and runtime folders, as the common main gives its programs.
    BramoInstaller::TestSupport::NoQt::TestRunFolders folders;
    // No session bus of the person running the tests: without one, a window's accessibility bridge would
    // have D-Bus fork a launcher from one of its threads, which a sanitized process can hang in for good.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    ::testing::InitGoogleTest(&argc, argv);
    folders.ExpectNothingLeftAfterTheTests();
    return RUN_ALL_TESTS();
}
