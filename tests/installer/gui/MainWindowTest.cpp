/*
 * Runs the whole wizard over a fake engine and checks the main window: its first page, size and
 * place, icon, user action lock and exit code. A setup function prepares the engine, a scenario
 * then acts on the open window, and the outcome returned by the run is checked last. Log checks
 * rely on a LogCapture created before the run. The scenarios end by closing the window or clicking
 * Quit, and the tests compare exit code 1 after a failed load with 2 after a plain close.
 */
#include "installer/frontend/QmlLayer.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::ExecutionStatus;
using InstallClient::FakeInstaller;

// An empty string when there is no title item, so the comparison fails with a readable message
// instead of a crash.
QString HeaderTitle(QQuickWindow& window)
{
    QQuickItem* title = FindItem(window, QStringLiteral("headerTitle"));
    return title ? title->property("text").toString() : QString();
}

TEST(MainWindowTest, AnInvalidPackageShowsTheFailurePageAndQuitExitsWithError)
{
    // Created before the run so that messages from the start of the wizard are captured too.
    LogCapture log;
    const WizardOutcome outcome = RunWizard(
        {QStringLiteral("--package-path"), QStringLiteral("/nowhere/product")},
        [](FakeInstaller& engine) {
            engine.packageLoadThrows = true;
            engine.userInterfaceErrors = {QStringLiteral("The package could not be read.\nIt is damaged.")};
        },
        [](WizardExecutor& executor, QQuickWindow& window) {
            EXPECT_FALSE(executor.IsPackageValid());
            EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));
            EXPECT_EQ(window.size(), QSize(1280, 720));
            const QRect screen = window.screen()->geometry();
            // QRect::center rounds down to whole pixels. On a 1920x1080 screen at the origin, a
            // window placed at 320,180 has its centre at 959,539, the same as the screen.
            EXPECT_EQ(window.geometry().center(), screen.center());
            EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/InstallationFail.qml"));

            const QImage shot = SaveScreenshot(window, QStringLiteral("failure-page"));
            // The header strip in its colour, right of the logo and left of the title.
            EXPECT_EQ(shot.pixelColor(shot.width() / 2, 4), QColor(QStringLiteral("#F7F8FA")));
            // The page area in the failure colour.
            EXPECT_EQ(shot.pixelColor(100, 300), QColor(QStringLiteral("#0068B5")));

            const QStringList names = AccessibleNamesOf(window);
            for (const char* name : {"Quit", "FAQs", "Installation Guide", "Developer Forums",
                                     "View log file", "Minimize", "Maximize", "Close"}) {
                // Looks for the whole accessible name, not a part of it, and prints the missing
                // one.
                EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
            }
            QQuickItem* quit = FindItem(window, QStringLiteral("quitButton"));
            ASSERT_NE(quit, nullptr);
            ClickItem(window, *quit);
        });
    EXPECT_TRUE(outcome.scenarioRan);
    EXPECT_TRUE(outcome.qmlWarnings.isEmpty()) << outcome.qmlWarnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("cannot load /nowhere/product")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Qml loaded. Starting the application event loop...")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Setting installer exit code to 1 from GUI")));
}

TEST(MainWindowTest, ClosingFromTheDashboardNeedsNoConfirmationAndExitsCancelled)
{
    LogCapture log;
    const WizardOutcome outcome = RunWizard({}, {}, [](WizardExecutor&, QQuickWindow& window) {
        EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/ProductsOverview.qml"));
        EXPECT_EQ(HeaderTitle(window), QStringLiteral("Installed Products"));
        EXPECT_EQ(window.title(), QStringLiteral("Bramo\u24c7 Software Installer"));
        SaveScreenshot(window, QStringLiteral("dashboard"));
        // Closes with no answer given to any question, so the run ends with code 2 only if none is
        // asked.
        window.close();
    });
    EXPECT_TRUE(outcome.scenarioRan);
    EXPECT_TRUE(outcome.qmlWarnings.isEmpty()) << outcome.qmlWarnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(outcome.exitCode, 2);
}

TEST(MainWindowTest, ASecondUserActionIsRefusedUntilTheFirstReleasesTheLock)
{
    LogCapture log;
    const WizardOutcome outcome = RunWizard({}, {}, [](WizardExecutor& executor, QQuickWindow& window) {
        EXPECT_TRUE(executor.AcquireUserActionLock(QStringLiteral("Welcome->forward")));
        // The refused attempt leaves the first holder in place: the log checked below names
        // 'Welcome->forward' as the action released.
        EXPECT_FALSE(executor.AcquireUserActionLock(QStringLiteral("Welcome->back")));
        executor.ReleaseUserActionLock();
        // An empty name is granted but does not hold the lock, since the next action gets it with
        // no release in between.
        EXPECT_TRUE(executor.AcquireUserActionLock(QString()));
        EXPECT_TRUE(executor.AcquireUserActionLock(QStringLiteral("CustomInstall")));
        executor.ReleaseUserActionLock();
        window.close();
    });
    EXPECT_TRUE(outcome.scenarioRan);
    EXPECT_TRUE(log.Contains(QStringLiteral(
        "Cannot acquire user action lock for 'Welcome->back': 'Welcome->forward' is still in progress.")));
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is released for 'Welcome->forward'")));
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'CustomInstall'")));
}

// Whether the package loads or not, the window carries the built-in icon in each of its sizes, each drawn
// from its own image.
class BuiltInIconTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(BuiltInIconTest, TheWindowCarriesTheBuiltInIconInEverySize)
{
    const bool packageLoads = GetParam();
    // Filled inside the scenario, while the window is there, and compared after the run.
    QList<QSize> sizes;
    QImage largest;
    const WizardOutcome outcome = RunWizard(
        {QStringLiteral("--package-path"), QStringLiteral("/nowhere/product")},
        [packageLoads](FakeInstaller& engine) { engine.packageLoadThrows = !packageLoads; },
        [&](WizardExecutor& executor, QQuickWindow& window) {
            CloseAtEnd closer{window};
            EXPECT_EQ(executor.IsPackageValid(), packageLoads);
            sizes = window.icon().availableSizes();
            largest = window.icon().pixmap(QSize(1024, 1024)).toImage();
        });
    EXPECT_TRUE(outcome.scenarioRan);
    QList<QSize> expected;
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256, 512, 1024}) {
        expected << QSize(size, size);
    }
    // Lists are equal only in the same order, so the sizes must also come from smallest to
    // largest.
    EXPECT_EQ(sizes, expected);
    // QImage equality needs the same pixel format, so the file's image is converted to that of the
    // icon first.
    EXPECT_EQ(
        largest,
        QImage(QStringLiteral(":/img/app-icon/common-1024x1024.png")).convertToFormat(largest.format()));
}

// Bool() runs the test with false and with true, and the names make these end in /Fails and /Loads
// instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Package, BuiltInIconTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Loads") : std::string("Fails");
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
