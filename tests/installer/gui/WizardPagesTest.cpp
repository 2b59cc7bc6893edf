/*
 * Runs whole wizard sessions in a QML window over a FakeInstaller and checks what the user sees as
 * well as what the engine was asked to do. Each test hands RunWizard a function that prepares the
 * engine and a scenario that clicks, types and waits; the scenario runs inside the wizard's event
 * loop. Engine and window pointers belong to that run, so they are used only inside the scenario.
 * What outlasts it is the WizardOutcome, whose QML warnings are checked after RunWizard returns. A
 * CloseAtEnd near the top of each scenario ends the run even when an assertion leaves the scenario
 * early.
 */
#include "installer/frontend/QmlLayer.h"
#include "installer/operations/InstallProgressBase.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;
using InstallClient::Index;

// Compared for exact equality with a screenshot pixel, so the sampled point has to lie on the
// button's flat fill.
const QColor primaryButton(QStringLiteral("#0068B5"));

// The colour at the middle of an item, as drawn.
QColor ColourAt(const QImage& shot, QQuickItem& item, qreal dx = 0.5, qreal dy = 0.2)
{
    // dx and dy are fractions of the item's size. By default the point is half-way across but only
    // a fifth of the way down: on a 200 by 40 item that is (100, 8), above a label centred in it.
    // The scene position is used directly as a pixel position, which holds at a device pixel ratio
    // of 1.
    const QPointF point = item.mapToScene(QPointF(item.width() * dx, item.height() * dy));
    return shot.pixelColor(point.toPoint());
}

TEST(WizardPagesTest, ContinueStaysDisabledUntilTheLicenceIsAcceptedAndTheRecommendedInstallEndsOnSuccess)
{
    // Created before the run, because the message looked up at the end is logged while the wizard
    // is working.
    LogCapture log;
    const WizardOutcome outcome =
        RunWizard({}, ThreeComponents, [&](WizardExecutor& executor, QQuickWindow& window) {
            // The stand-in engine lives as long as the run: everything asked of it is checked in here.
            FakeInstaller* engine = executor.Engine();
            // Comes before the first assertion: a failed ASSERT returns from the scenario, and
            // this destructor then asks the window to close. Otherwise the event loop would go on
            // until the guard timer in RunExecutor stops it.
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            QQuickItem* box = FindItem(window, QStringLiteral("licenceCheckBox"));
            QQuickItem* proceed = FindItem(window, QStringLiteral("continueButton"));
            ASSERT_TRUE(box && proceed);
            EXPECT_FALSE(proceed->isEnabled());
            QImage shot = SaveScreenshot(window, QStringLiteral("welcome-licence-not-accepted"));
            // Only the difference from the enabled colour is checked here; the exact match follows
            // once the licence is accepted.
            EXPECT_NE(ColourAt(shot, *proceed), primaryButton);

            // A click on the disabled button does nothing.
            ClickItem(window, *proceed);
            // There is no condition to wait for when nothing should happen, so a page change gets
            // a fixed 100 ms to show itself.
            QTest::qWait(100);
            EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/WelcomePage.qml"));

            ClickItem(window, *box);
            ASSERT_TRUE(WaitUntil([&] { return proceed->isEnabled(); }));
            shot = SaveScreenshot(window, QStringLiteral("welcome-licence-accepted"));
            EXPECT_EQ(ColourAt(shot, *proceed), primaryButton);

            ClickItem(window, *proceed);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            // This looks for a whole entry in the list of calls, not for part of one.
            EXPECT_TRUE(engine->calls.contains(QStringLiteral("StartInstallation")));
            SaveScreenshot(window, QStringLiteral("recommended-install-success"));
            QObject* popup = PopupNamed(window, "SuccessPopup");
            // The popup's type is defined in QML and has no C++ class to call, so it is closed by
            // name through the meta-object.
            QMetaObject::invokeMethod(popup, "close");
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'RecommendedInstall'")));
}

TEST(WizardPagesTest, AnInstallationThatARestartCompletesSaysSoInItsSuccessPopup)
{
    const WizardOutcome outcome =
        RunWizard({}, ThreeComponents, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            // Set on the live engine before anything is clicked, so the flag is in place when the
            // installation starts.
            engine->restartRequired = true;
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            // The box exists only once the page is loaded, so this has to come after
            // WaitForContent.
            ClickItem(window, *FindItem(window, QStringLiteral("licenceCheckBox")));
            QQuickItem* proceed = FindItem(window, QStringLiteral("continueButton"));
            ASSERT_TRUE(WaitUntil([&] { return proceed->isEnabled(); }, 2000));
            ClickItem(window, *proceed);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }, 10000))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            QObject* popup = PopupNamed(window, "SuccessPopup");
            // Reads the property the popup was given, not the drawn text; the screenshot below
            // shows the drawn result.
            EXPECT_EQ(popup->property("footerText").toString(),
                      QStringLiteral("A restart of the computer completes the installation."));
            SaveScreenshot(window, QStringLiteral("install-success-restart-required"));
            QMetaObject::invokeMethod(popup, "close");
        });
    ExpectNoQmlWarnings(outcome);
}

TEST(WizardPagesTest, TheSummaryItemHasARealBulletAndTheUpgradeNoteListsEachVersionOnItsOwnLine)
{
    const WizardOutcome outcome = RunWizard({}, ThreeComponents, [&](WizardExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
        // The texts as the pages get them, through the wizard's own engine and catalogue.
        QQmlEngine* engine = qmlEngine(&window);
        ASSERT_NE(engine, nullptr);
        QQmlComponent component(engine);
        // The second argument is only a base address, and no such file has to exist. It makes the
        // relative import of Constants resolve under qrc:/qml/, as it does for the pages. QtObject
        // draws nothing; it just evaluates the two strings.
        component.setData(R"(import QtQuick
import "Constants"
QtObject {
    property string item: AccessibleNames.summaryComponentListItem.arg("Docs").arg("2 MB")
    property string note: Texts.upgradeNote(["24.1", "25.0"])
})",
                          QUrl(QStringLiteral("qrc:/qml/TextsProbe.qml")));
        // create() passes ownership to the caller. The object is declared after the component and
        // so is destroyed before it, and both are gone before the window's engine. A probe that
        // does not compile gives null, and errorString() then tells why.
        const std::unique_ptr<QObject> texts(component.create());
        ASSERT_NE(texts, nullptr) << component.errorString().toStdString();
        // The first argument lands before the parentheses and the second inside them. An escape or
        // entity passed through as plain text in place of the bullet character would fail here.
        EXPECT_EQ(texts->property("item").toString(), QStringLiteral("\u2022 Docs (2 MB)"));
        const QString note = texts->property("note").toString();
        // Only the end of the note is compared, so its opening sentence may change freely. Two
        // versions must give two list entries, in the order they were passed.
        EXPECT_TRUE(
            note.endsWith(QStringLiteral("Versions on this machine:<ul><li>24.1</li><li>25.0</li></ul>")))
            << note.toStdString();
    });
    ExpectNoQmlWarnings(outcome);
}

TEST(WizardPagesTest, TheComponentsPageShowsTwoColumnsAtTheDefaultWidthAndOneAtTheMinimum)
{
    const WizardOutcome outcome =
        RunWizard({}, ThreeComponents, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            ClickItem(window, *FindItem(window, QStringLiteral("licenceCheckBox")));
            QQuickItem* customize = FindItem(window, QStringLiteral("customizeButton"));
            ASSERT_TRUE(WaitUntil([&] { return customize->isEnabled(); }));
            ClickItem(window, *customize);
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));

            QQuickItem* layout = FindItem(window, QStringLiteral("componentsLayout"));
            ASSERT_NE(layout, nullptr);
            // Checked before any resize, so this is the column count for the width the window
            // opens with.
            EXPECT_EQ(layout->property("columnCount").toInt(), 2);
            SaveScreenshot(window, QStringLiteral("components-1280"));

            // Expanding one card and selecting the last reaches the engine.
            QQuickItem* chevron = FindItem(window, QStringLiteral("componentChevron0"));
            ASSERT_NE(chevron, nullptr);
            ClickItem(window, *chevron);
            // The names count from 0, so number 2 is the third component that ThreeComponents
            // adds, the one with the id "runtime".
            QQuickItem* third = FindItem(window, QStringLiteral("componentCheckBox2"));
            ASSERT_NE(third, nullptr);
            ClickItem(window, *third);
            // filter() matches part of an entry. The parenthesis stays open in the pattern so that
            // whatever the entry holds after the id does not matter.
            EXPECT_TRUE(WaitUntil(
                [&] { return !engine->calls.filter(QStringLiteral("SelectComponent(runtime")).isEmpty(); },
                2000));
            SaveScreenshot(window, QStringLiteral("components-1280-expanded"));

            // The new size reaches the layout through events, so the column count is polled and
            // not read straight away.
            window.resize(800, 600);
            EXPECT_TRUE(WaitUntil([&] { return layout->property("columnCount").toInt() == 1; }));
            SaveScreenshot(window, QStringLiteral("components-800"));
            // Back to the wide layout before the forward button is looked up and clicked.
            window.resize(1280, 720);

            QQuickItem* forward = FindItem(window, QStringLiteral("forwardButton"));
            ASSERT_NE(forward, nullptr);
            ClickItem(window, *forward);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            EXPECT_TRUE(engine->calls.contains(QStringLiteral("StartInstallation")));
            QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
        });
    ExpectNoQmlWarnings(outcome);
}

TEST(WizardPagesTest, TheWizardRunsFromWelcomeToCompletionWithTheKeyboardAlone)
{
    const WizardOutcome outcome =
        RunWizard({}, ThreeComponents, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            // Tab from the window's own buttons reaches the licence box first.
            QQuickItem* box = FindItem(window, QStringLiteral("licenceCheckBox"));
            // Stops as soon as the box has the focus. The limit of six presses keeps a box that
            // cannot be reached from looping for ever; the assertion below then reports it.
            for (int i = 0; i < 6 && !box->hasActiveFocus(); ++i) {
                PressKey(window, Qt::Key_Tab);
            }
            ASSERT_TRUE(box->hasActiveFocus());
            PressKey(window, Qt::Key_Space);
            QQuickItem* proceed = FindItem(window, QStringLiteral("continueButton"));
            // No Tab is pressed after Space: accepting the licence must move the focus to the
            // continue button by itself, or the Return below would go to another item.
            ASSERT_TRUE(WaitUntil([&] { return proceed->hasActiveFocus(); }));
            SaveScreenshot(window, QStringLiteral("welcome-keyboard"));
            PressKey(window, Qt::Key_Return);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            EXPECT_TRUE(engine->calls.contains(QStringLiteral("StartInstallation")));
            SaveScreenshot(window, QStringLiteral("keyboard-success"));
            // The other scenarios close the popup with a method call; here Escape does it, so that
            // the run needs no other input to its very end.
            PressKey(window, Qt::Key_Escape);
        });
    ExpectNoQmlWarnings(outcome);
}

// The operation list of the progress page: a check mark on each component the run has installed, the
// spinner on the first one it has not, nothing on the rest.
TEST(WizardPagesTest, TheProgressListMarksInstalledComponentsAndTurnsTheSpinnerOnTheNext)
{
    // Makes the same setup as HeldRun: three components, all selected, and a held run. With the
    // run held, the scenario plays the engine's part and emits the progress and completion signals
    // itself.
    const auto configure = [](FakeInstaller& engine) {
        ThreeComponents(engine);
        for (const Index& component : engine.components) {
            engine.selectedComponents.insert(component.ObjectId());
        }
        engine.holdRun = true;
    };
    const WizardOutcome outcome =
        RunWizard({}, configure, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(AcceptLicence(window));
            ClickItem(window, *FindItem(window, QStringLiteral("continueButton")));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProgressOverview.qml")));
            // The signals below are emitted only after the wizard has asked for the installation,
            // as they would be in a real run.
            ASSERT_TRUE(
                WaitUntil([&] { return engine->calls.contains(QStringLiteral("StartInstallation")); }));

            QStringList ids;
            // Keeps the order of ThreeComponents: ids.at(0) is the compiler, followed by the
            // debugger and the runtime. The strings of marks below are read in that order.
            for (const Index& component : engine->components) {
                ids << component.ObjectId();
            }
            Q_EMIT engine->ReadyToStartInstallation(ids);
            // Announces one operation. The percentage is set before the signal goes out, so a
            // handler already finds it when it first sees the progress object.
            const auto start = [engine](const QString& text, int percent) {
                auto progress = std::make_shared<InstallClient::InstallProgressBase>(text);
                progress->SetProgress(percent);
                Q_EMIT engine->installOperationStarted(progress, false);
            };
            // What each row shows, top down: '+' the check mark, '>' the spinner, '.' neither.
            const auto marks = [&window] {
                // Looked up afresh on each call, because marks is polled while the page changes.
                // Without a list the result is an empty string, which matches none of the expected
                // ones, so the wait simply goes on.
                auto* list = qobject_cast<QQuickItem*>(FindItem(window, QStringLiteral("operationList")));
                QQuickItem* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
                QList<QQuickItem*> rows;
                for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>()) {
                    // The content item may hold children other than the rows; only those with a
                    // "done" property are counted as rows.
                    if (row->property("done").isValid()) {
                        rows << row;
                    }
                }
                // The order of the child items need not be the order on screen, so the rows are
                // sorted by their vertical position.
                std::sort(rows.begin(), rows.end(),
                          [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
                QString text;
                for (QQuickItem* row : rows) {
                    const auto shown = [row](const char* name) {
                        auto* item = row->findChild<QQuickItem*>(QLatin1String(name));
                        // isVisible() is also false when a parent is hidden, so a mark counts only
                        // if its row shows as well.
                        return item && item->isVisible();
                    };
                    // The check mark is tested first and wins over the spinner. With the compiler
                    // installed and the debugger under way, the three rows give '+', '>' and '.',
                    // that is "+>.".
                    text += shown("operationDone")      ? QLatin1Char('+')
                            : shown("operationRunning") ? QLatin1Char('>')
                                                        : QLatin1Char('.');
                }
                return text;
            };
            // Nothing is installed yet, so the spinner belongs on the first row and the other two
            // stay empty.
            start(QStringLiteral("Installing Compiler..."), 10);
            ASSERT_TRUE(WaitUntil([&] { return marks() == QStringLiteral(">.."); })) << marks().toStdString();
            SaveScreenshot(window, QStringLiteral("progress-first-operation"));

            // The component is recorded as installed before the next operation is announced, so
            // the list finds it there when the signal makes it look again.
            engine->installedComponents.insert(ids.at(0));
            start(QStringLiteral("Installing Debugger..."), 55);
            ASSERT_TRUE(WaitUntil([&] { return marks() == QStringLiteral("+>."); })) << marks().toStdString();
            // The spinner is drawn: its arc in the spinner's colour shows in the window.
            const QImage shot = SaveScreenshot(window, QStringLiteral("progress-second-operation"));
            // FindItem would return the first item of this name, which may be the hidden spinner
            // of a finished row, so visibility is part of the search.
            QQuickItem* spinner = FindItemWhere(window.contentItem(), [](QQuickItem* item) {
                return item->objectName() == QStringLiteral("operationRunning") && item->isVisible();
            });
            ASSERT_TRUE(spinner);
            const QRect area =
                spinner->mapRectToScene(QRectF(0, 0, spinner->width(), spinner->height())).toRect();
            int coloured = 0;
            // QRect's bottom() and right() are the last row and column inside the area, hence the
            // inclusive comparisons: an area 20 high from y = 10 covers 10 to 29.
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor colour = shot.pixelColor(x, y);
                    // Counts clearly blue pixels. A colour with red 0 and blue 181 passes, while
                    // white, black and greys have equal red and blue and do not.
                    coloured += colour.blue() > colour.red() + 60 ? 1 : 0;
                }
            }
            // A count over the whole area holds at whatever angle the turning arc was caught, and
            // the low limit leaves room for its thin, smoothed edges.
            EXPECT_GT(coloured, 20);

            for (const QString& id : ids) {
                engine->installedComponents.insert(id);
            }
            // Announced after the last ids are recorded; with no component left to install, no row
            // may keep a spinner.
            start(QStringLiteral("Process completed."), 100);
            ASSERT_TRUE(WaitUntil([&] { return marks() == QStringLiteral("+++"); })) << marks().toStdString();
            SaveScreenshot(window, QStringLiteral("progress-completed"));
            // The held run does not finish by itself, so the success popup waits for this signal.
            Q_EMIT engine->installationCompleted(InstallClient::ExecutionStatus::Success);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }));
            QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
        });
    ExpectNoQmlWarnings(outcome);
}

} // namespace
} // namespace BramoInstaller::TestSupport
