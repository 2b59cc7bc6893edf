// The window tests run with a window application on a private X server, and with the bootstrapper's
// own translation, so the screenshots show what a user sees.
#include "tests/support/XvfbDisplay.h"
#include "tests/support/noqt/TestRunFolders.h"

#include <QApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    // The run's own temporary and runtime folders, as the common main gives its programs.
    BramoInstaller::TestSupport::NoQt::TestRunFolders folders;
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    }
    std::unique_ptr<BramoInstaller::TestSupport::XvfbDisplay> display;
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        display = std::make_unique<BramoInstaller::TestSupport::XvfbDisplay>();
        if (!display->IsRunning()) {
            std::fprintf(stderr, "%s\n", qPrintable(display->GetError()));
            return 1;
        }
        qputenv("DISPLAY", display->Name().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // No session bus of the person running the tests: the windows must not depend on one, and Qt's
        // attempt to reach one leaves a leak report behind.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    int result = 1;
    {
        QApplication application(argc, argv);
        QTranslator translator;
        if (translator.load(QStringLiteral(BRAMO_PROGRAM_DIR "/bootstrapper.en_US.qm"))) {
            QCoreApplication::installTranslator(&translator);
        }
        ::testing::InitGoogleTest(&argc, argv);
        folders.ExpectNothingLeftAfterTheTests();
        result = RUN_ALL_TESTS();
    }
    return result;
}
