/*
 * Follows a wizard run from its first page to its exit code, with the real QML window and a
 * FakeInstaller in place of the engine. Command line arguments and the configured engine decide
 * where the wizard opens; the body then closes the window, reports a final status or ends the
 * event loop. The exit code comes from the executor unless the event loop itself ends with an
 * error. Two further tests check the splash screen's place in the start order and the shared
 * controls, which are drawn in a probe laid over the window.
 */
#include "core/manifest/Manifest.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::ExecutionStatus;
using InstallClient::FakeInstaller;

// A product named on the command line in the mode of the action.
WizardExecutor::Configure ProductInMode(Core::InstallMode mode)
{
    // The mode is captured by value because the returned function runs after this one has ended.
    return [mode](FakeInstaller& engine) {
        engine.activeProduct = true;
        engine.installMode = mode;
    };
}

// Runs the wizard once per action with the same product. Install opens the welcome page, while
// repair, standing for the other actions, opens the products overview.
TEST(WizardFlowTest, AProductToInstallStartsOnTheWelcomePageAnyOtherActionOnTheDashboard)
{
    struct Case
    {
        const char* action;
        Core::InstallMode mode;
        const char* page;
    };
    for (const Case& test : {Case{"install", Core::InstallMode::Install, "qrc:/qml/WelcomePage.qml"},
                             Case{"repair", Core::InstallMode::Repair, "qrc:/qml/ProductsOverview.qml"}}) {
        SCOPED_TRACE(test.action);
        // Made anew for each case, so the messages of the install run cannot satisfy the checks of
        // the repair run.
        LogCapture log;
        const WizardOutcome outcome = RunWizard(
            {QStringLiteral("--product-id"), QStringLiteral("bramo.sample"), QStringLiteral("--product-ver"),
             QStringLiteral("1.0"), QStringLiteral("--product-lang"), QStringLiteral("en-us"),
             QStringLiteral("--action"), QLatin1String(test.action)},
            ProductInMode(test.mode), [&](WizardExecutor& executor, QQuickWindow& window) {
                EXPECT_TRUE(executor.IsProductSpecified());
                EXPECT_EQ(ContentSource(window), QLatin1String(test.page));
                // Past the confirmation that a wizard page asks for.
                QMetaObject::invokeMethod(&window, "confirmClose");
            });
        ExpectNoQmlWarnings(outcome);
        // The message holds the object id built from id, version and language, and the mode as its
        // number, so the expected text is computed here in the same way.
        EXPECT_TRUE(log.Contains(
            QStringLiteral("Setting '%1' as active product with action %2")
                .arg(DataModel::Manifest::GenerateObjectId(QStringLiteral("bramo.sample"),
                                                           QStringLiteral("1.0"), QStringLiteral("en-us")))
                .arg(static_cast<int>(test.mode))));
        // Closing before any action has completed ends with 2, on the welcome page as on the
        // dashboard.
        EXPECT_TRUE(log.Contains(QStringLiteral("Setting installer exit code to 2 from GUI")));
    }
}

TEST(WizardFlowTest, TheFinalStatusOfARunDecidesTheExitCode)
{
    const WizardOutcome outcome = RunWizard({}, {}, [](WizardExecutor& executor, QQuickWindow&) {
        // Pairs of status and exit code: 1 and 4 end with 0, 5 ends with 2, and the others end
        // with 1. The numbers are written out so that a reordered enum shows up as a failure.
        const std::pair<int, int> table[] = {{0, 1}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 2}};
        for (const auto& [status, code] : table) {
            // The slot is called by name, so the argument type is spelled with its full namespace:
            // Qt compares type names as text and would not find the slot under another spelling.
            QMetaObject::invokeMethod(
                &executor, "onInstallActionCompleted",
                Q_ARG(BramoInstaller::InstallClient::ExecutionStatus, static_cast<ExecutionStatus>(status)));
            EXPECT_EQ(executor.GetGuiExitCode(), code) << "status " << status;
        }
        // A status the table does not know leaves the code as it was.
        QMetaObject::invokeMethod(
            &executor, "onInstallActionCompleted",
            Q_ARG(BramoInstaller::InstallClient::ExecutionStatus, static_cast<ExecutionStatus>(6)));
        // The 2 comes from the last row of the table. That row matters, because a fallback to 0 or
        // 1 for an unknown status would be noticed here.
        EXPECT_EQ(executor.GetGuiExitCode(), 2);
        // Replaces the 2 left by the table, so the 0 expected after the run shows that the last
        // code set is the one returned.
        executor.SetExitCode(Core::ReturnCode::Success);
        QCoreApplication::exit(0);
    });
    ExpectNoQmlWarnings(outcome);
    EXPECT_EQ(outcome.exitCode, 0);
}

// The window asks for success and the loop ends with 3. The result is 1: the loop's error
// overrides the window's code, and its own number is not passed on.
TEST(WizardFlowTest, AnEventLoopEndingWithAnErrorExitsWithOneWhateverTheWindowSet)
{
    const WizardOutcome outcome = RunWizard({}, {}, [](WizardExecutor& executor, QQuickWindow&) {
        executor.SetExitCode(Core::ReturnCode::Success);
        QCoreApplication::exit(3);
    });
    EXPECT_EQ(outcome.exitCode, 1);
}

TEST(WizardFlowTest, ASuccessfulInstallationEndsOnTheCompletionPopup)
{
    LogCapture log;
    const WizardOutcome outcome = RunWizard(
        {QStringLiteral("--product-id"), QStringLiteral("bramo.sample"), QStringLiteral("--action"),
         QStringLiteral("install")},
        ProductInMode(Core::InstallMode::Install), [](WizardExecutor& executor, QQuickWindow& window) {
            // The fake engine reports the end of an installation that never ran, which is all the
            // window needs to show its popup.
            Q_EMIT executor.Engine()->installationCompleted(ExecutionStatus::Success);
            ASSERT_TRUE(WaitUntil([&] {
                return AccessibleNamesOf(window).contains(QStringLiteral("Go to Installed Products"));
            }));
            EXPECT_TRUE(AccessibleNamesOf(window).contains(QStringLiteral("Finish")));
            SaveScreenshot(window, QStringLiteral("completion-popup"));
            EXPECT_TRUE(PressAccessible(window, QStringLiteral("Finish")));
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_EQ(outcome.exitCode, 0);
    // Two different numbers: 1 is the status Success as an integer, and 0 is the process exit code
    // that the table above gives for it.
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Sequence returned execution code 1. Setting exit code 0 to executor.")));
}

TEST(WizardFlowTest, ClosingAWizardPageAsksFirst)
{
    const WizardOutcome outcome =
        RunWizard({QStringLiteral("--product-id"), QStringLiteral("bramo.sample"), QStringLiteral("--action"),
                   QStringLiteral("install")},
                  ProductInMode(Core::InstallMode::Install), [](WizardExecutor&, QQuickWindow& window) {
                      // The window must refuse this and ask, so it is still visible afterwards.
                      // Only confirmClose further down really ends the run.
                      window.close();
                      // The result is not checked here, because the expectations below report a
                      // question that never appeared.
                      WaitUntil([&] { return AccessibleNamesOf(window).contains(QStringLiteral("Quit")); });
                      EXPECT_TRUE(window.isVisible());
                      const QStringList names = AccessibleNamesOf(window);
                      EXPECT_TRUE(names.contains(QStringLiteral("No, take me back")));
                      EXPECT_TRUE(names.contains(QStringLiteral("Quit")));
                      SaveScreenshot(window, QStringLiteral("exit-confirmation"));
                      QMetaObject::invokeMethod(&window, "confirmClose");
                  });
    ExpectNoQmlWarnings(outcome);
    EXPECT_EQ(outcome.exitCode, 2);
}

TEST(WizardFlowTest, TheSplashScreenShowsWhileTheProductLoads)
{
    // Has to outlive the run, as the engine is given nothing but the URL of the image inside it.
    QTemporaryDir folder;
    const QString splash = folder.filePath(QStringLiteral("splash.png"));
    QImage image(400, 240, QImage::Format_ARGB32);
    image.fill(QColor(QStringLiteral("#0068B5")));
    ASSERT_TRUE(image.save(splash));
    LogCapture log;
    const WizardOutcome outcome = RunWizard(
        {},
        [&](FakeInstaller& engine) {
            engine.splash = {QUrl::fromLocalFile(splash).toString(), 100};
        },
        [](WizardExecutor& executor, QQuickWindow& window) {
            // By the time the body runs, the main window has taken over as the window source,
            // while the splash source is still set.
            EXPECT_FALSE(executor.GetSplashscreen().isEmpty());
            EXPECT_EQ(executor.GetWindowSource(), QStringLiteral("qrc:/qml/MainWindow.qml"));
            window.close();
        });
    ExpectNoQmlWarnings(outcome);
    // The installer cache loads behind the splash window, once the event loop runs.
    const QStringList messages = log.Messages();
    // Compares positions in the captured log. If the cache loaded before the event loop ran, the
    // splash window could not be drawn meanwhile.
    EXPECT_LT(messages.indexOf(QStringLiteral("Qml loaded. Starting the application event loop...")),
              messages.indexOf(QStringLiteral("Loading installer cache...")));
}

// Builds a small QML page from text inside the running window, so the controls get the same
// engine, constants and styling as on the real pages.
TEST(WizardFlowTest, TheControlsDrawFromTheConstants)
{
    const WizardOutcome outcome = RunWizard({}, {}, [](WizardExecutor&, QQuickWindow& window) {
        QQmlComponent component(qmlEngine(window.contentItem()));
        // The URL given with the text names no file that has to exist. It is the base from which
        // "Constants" and the Installer controls are resolved, so it must lie in qrc:/qml/.
        component.setData(QByteArrayLiteral(R"(
import QtQuick
import "Constants"
Column {
    objectName: "probe"
    x: 100; y: 100
    spacing: 10
    property string emptyList: Texts.bulletList([])
    property string twoItems: Texts.bulletList(["a", "b"])
    property int selections: 0
    InstallerCheckBox { objectName: "alertBox"; rootDisabled: true; onSelectionInitiated: parent.selections++ }
    InstallerCheckBox { objectName: "plainBox"; onSelectionInitiated: parent.selections++ }
    InstallerCheckBox { radioButtonStyle: true; checked: true }
    InstallerTextButton { text: Texts.continueButton }
    InstallerTextButton { text: Texts.customizeButton; isSecondaryAction: true }
    InstallerTextButton { text: Texts.actions.modify; dropDown: true }
    InstallerCustomCombobox { width: 200; model: ["1.0", "2.0"] }
    ProgressCircle { size: 52; lineThickness: 6; fillValue: 0.3 }
    ProgressWidget { width: 300; leftText: "file.zip"; rightText: "40%"; progressPercentage: 40 }
}
)"),
                          QUrl(QStringLiteral("qrc:/qml/ControlsProbe.qml")));
        // Owned here: setParentItem below sets the visual parent and does not hand over ownership.
        std::unique_ptr<QObject> created(component.create());
        ASSERT_TRUE(created) << component.errorString().toStdString();
        auto* probe = qobject_cast<QQuickItem*>(created.get());
        probe->setParentItem(window.contentItem());
        // Lifts the probe above the page, which would otherwise cover it and take the clicks.
        probe->setZ(2000);
        EXPECT_EQ(probe->property("emptyList").toString(), QStringLiteral("<ul></ul>"));
        EXPECT_EQ(probe->property("twoItems").toString(), QStringLiteral("<ul><li>a</li><li>b</li></ul>"));
        // The probe is laid out and drawn before it is clicked.
        ASSERT_TRUE(WaitForPageReady(window));
        ClickItem(window, *FindItem(window, QStringLiteral("alertBox")));
        // With rootDisabled the click must not start a selection. The second box then counts to 1,
        // which shows that clicks do reach the probe.
        EXPECT_EQ(probe->property("selections").toInt(), 0);
        ClickItem(window, *FindItem(window, QStringLiteral("plainBox")));
        EXPECT_EQ(probe->property("selections").toInt(), 1);
        SaveScreenshot(window, QStringLiteral("controls"));
        // Destroyed before the window closes, while the engine and the parent item it depends on
        // still exist.
        created.reset();
        window.close();
    });
    ExpectNoQmlWarnings(outcome);
}

} // namespace
} // namespace BramoInstaller::TestSupport
