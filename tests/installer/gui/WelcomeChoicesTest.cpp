/*
 * Runs the wizard's window in the test process against a FakeInstaller, and covers the choices
 * that lead on from the welcome page: download only, customizing and reading the licence. A test
 * hands RunWizard a function that prepares the engine and a body that clicks, presses keys and
 * waits on the live window. The body then compares what the window shows with the calls the engine
 * recorded. Log captures, the environment switch and the statistics field have to be prepared
 * before RunWizard, because the wizard reads or writes them while it runs. QML warnings and log
 * lines are judged from the outcome after it returns.
 */
#include "core/statistics/StatisticsFields.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;
using InstallClient::Index;

// Gives an empty string when the loader is not found, so that a comparison fails with a readable
// mismatch instead of a crash.
QString FooterSource(QQuickWindow& window)
{
    QQuickItem* loader = FindItem(window, QStringLiteral("footerLoader"));
    return loader ? loader->property("source").toUrl().toString() : QString();
}

// False means either that the item has no focus or that no item has this name. A caller that needs
// to tell the two apart has to look the item up itself.
bool HasActiveFocus(QQuickWindow& window, const char* name)
{
    QQuickItem* item = FindItem(window, QLatin1String(name));
    return item && item->hasActiveFocus();
}

// Text for failure messages: the class and object name of the focused item, or "nothing" when the
// window has no focused item.
QString FocusName(QQuickWindow& window)
{
    QQuickItem* item = window.activeFocusItem();
    return item ? QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') + item->objectName()
                : QStringLiteral("nothing");
}

// Depth first, with the item itself tested before its children, so the first match in child order
// wins. An item without the property reads as an empty string and is passed over when a real name
// is searched. The starting item must not be null.
QQuickItem* ItemNamedForAccessibility(QQuickItem* item, const QString& name)
{
    if (item->property("accessibleName").toString() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = ItemNamedForAccessibility(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The switch the presenter reads when it is made, set for one run.
struct OfflineSwitch
{
    // Has to be constructed before RunWizard, since a presenter that already exists would not see
    // the change. With false the constructor leaves the environment alone.
    explicit OfflineSwitch(bool offline)
    {
        if (offline) {
            qputenv("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
        }
    }
    // The environment belongs to the whole process, so a variable left behind would carry over
    // into the tests that run later.
    ~OfflineSwitch() { qunsetenv("BRAMO_SUPPRESS_INTERNET_CONNECTION"); }
};

// The three components, all chosen at the start as the engine chooses a product's defaults.
void DefaultsChosen(FakeInstaller& engine)
{
    // Comes first because the loop below selects from engine.components.
    ThreeComponents(engine);
    for (const Index& component : engine.components) {
        engine.selectedComponents.insert(component.ObjectId());
    }
}

// Enters the download selection twice: the first visit tests the way back, the second goes on to
// the download. That is why the log must hold a lock line for the link, for back and for forward.
TEST(WelcomeChoicesTest, DownloadOnlyChoosesComponentsAndDownloadsThemWithoutPrerequisiteChecks)
{
    LogCapture log;
    const WizardOutcome outcome =
        RunWizard({}, DefaultsChosen, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            // Declared ahead of the first ASSERT: a failing ASSERT returns from this lambda, and
            // the destructor of a local object still runs then.
            CloseAtEnd closer{window};
            ASSERT_TRUE(AcceptLicence(window));
            QQuickItem* link = FindItem(window, QStringLiteral("downloadOnlyLink"));
            ASSERT_NE(link, nullptr);
            EXPECT_TRUE(link->isVisible());
            EXPECT_EQ(link->property("text").toString(), QStringLiteral("Download only"));

            // Back from the download selection returns to the welcome page.
            ClickItem(window, *link);
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
            EXPECT_EQ(FooterSource(window), QStringLiteral("qrc:/qml/FooterForComponentsDownloadOnly.qml"));
            ClickItem(window, *FindItem(window, QStringLiteral("backButton")));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));

            // The link is looked up again because the earlier pointer belongs to the welcome page
            // that was left in between.
            ClickItem(window, *FindItem(window, QStringLiteral("downloadOnlyLink")));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
            // The click on the link has to reach the engine as a mode, not merely change the page
            // and its footer.
            EXPECT_EQ(engine->installMode, Core::InstallMode::Download);
            EXPECT_FALSE(FindItem(window, QStringLiteral("installationSizeText"))->isVisible());
            QQuickItem* download = FindItem(window, QStringLiteral("downloadButton"));
            ASSERT_NE(download, nullptr);
            EXPECT_TRUE(download->isEnabled());
            EXPECT_EQ(download->property("text").toString(), QStringLiteral("Download"));
            SaveScreenshot(window, QStringLiteral("download-only-components"));

            // Counts the checks so far, so that any made before the download do not matter. With
            // one recorded here, there must still be one when the success popup shows.
            const qsizetype checksBefore = engine->calls.filter(QStringLiteral("CheckPrerequisites")).size();
            ClickItem(window, *download);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            // The popup lies over the progress page, which remains the window's content.
            EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/ProgressOverview.qml"));
            EXPECT_EQ(engine->calls.filter(QStringLiteral("CheckPrerequisites")).size(), checksBefore);
            // An offline package made from the welcome page ends with quitting.
            EXPECT_EQ(PopupNamed(window, "SuccessPopup")->property("functionalButtonText").toString(),
                      QStringLiteral("Quit"));
            SaveScreenshot(window, QStringLiteral("download-only-success"));
            QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
            // A download is started through the same engine call as an installation. This compares
            // whole entries, unlike the filter above, which matches part of an entry.
            EXPECT_TRUE(engine->calls.contains(QStringLiteral("StartInstallation")));
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'DownloadOnly'")));
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'DownloadComponents->back'")));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("User action lock is acquired for 'DownloadComponents->forward'")));
}

// Covers both the look of the offline page and its keyboard order, as a link that is merely hidden
// could still disturb the latter.
TEST(WelcomeChoicesTest, OfflineTheDownloadOnlyLinkIsAbsentAndShiftTabEndsOnCustomize)
{
    OfflineSwitch offline(true);
    const WizardOutcome outcome = RunWizard({}, ThreeComponents, [&](WizardExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(AcceptLicence(window));
        QQuickItem* link = FindItem(window, QStringLiteral("downloadOnlyLink"));
        ASSERT_NE(link, nullptr);
        // The item still exists under its object name but is not shown, and the search by its text
        // has to come back empty.
        EXPECT_FALSE(link->isVisible());
        EXPECT_EQ(FindItemWithText(window, QStringLiteral("Download only")), nullptr);
        SaveScreenshot(window, QStringLiteral("welcome-offline"));

        // Backwards from the window's buttons the page ends on its last shown control.
        QQuickItem* minimise = ItemNamedForAccessibility(window.contentItem(), QStringLiteral("Minimize"));
        ASSERT_NE(minimise, nullptr);
        minimise->forceActiveFocus();
        // Qt reports Shift+Tab as Key_Backtab with the shift modifier. One step back from the
        // Minimize button must land on customizeButton, which makes that the last stop of the
        // page.
        PressKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(HasActiveFocus(window, "customizeButton")) << FocusName(window).toStdString();
    });
    ExpectNoQmlWarnings(outcome);
}

// The runtime is required by the compiler and recommended for the debugger.
void RuntimeNeeded(FakeInstaller& engine)
{
    // Starts from everything selected, because the warning is about components that are still
    // chosen when the runtime is taken away.
    DefaultsChosen(engine);
    // The maps below are keyed by object id, so the index built here must give the same id as the
    // engine's own component. Otherwise the dependents would not be found.
    const auto index = [](const char* id) {
        return Index{QLatin1String(id), Core::Version(QStringLiteral("5.0")), QString()};
    };
    // The key is the component that is needed and the value lists those that need it: runtime
    // leads to compiler here, and to debugger in the recommendations.
    engine.requiredBy.insert(index("runtime").ObjectId(), {index("compiler")});
    engine.recommendedBy.insert(index("runtime").ObjectId(), {index("debugger")});
}

// Matches by the start of the recorded call, so the id may be followed by anything, and a shorter
// id matches more calls. Repeated calls stay in the list, which lets a caller count them.
QStringList Deselections(const QStringList& calls, const char* id)
{
    QStringList found;
    for (const QString& call : calls) {
        if (call.startsWith(QStringLiteral("DeselectComponent(") + QLatin1String(id))) {
            found << call;
        }
    }
    return found;
}

// Goes through the warning twice on the same checkbox. Keep comes first, as it must leave
// everything unchanged for the second round with Remove.
TEST(WelcomeChoicesTest, DeselectingARequiredComponentAsksFirstAndKeepOrRemoveDoWhatTheySay)
{
    const WizardOutcome outcome =
        RunWizard({}, RuntimeNeeded, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(AcceptLicence(window));
            ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
            QQuickItem* runtime = FindItem(window, QStringLiteral("componentCheckBox2"));
            ASSERT_NE(runtime, nullptr);
            // A click toggles the box, so clicking before the default selection has arrived would
            // select the runtime instead of deselecting it.
            ASSERT_TRUE(WaitUntil([&] { return runtime->property("checked").toBool(); }));

            ClickItem(window, *runtime);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "DependencyWarningPopup"); }))
                << Calls(engine).toStdString();
            QObject* popup = PopupNamed(window, "DependencyWarningPopup");
            // The popup lists display names, "Compiler" and "Debugger", not the ids "compiler" and
            // "debugger" that the engine uses.
            EXPECT_EQ(popup->property("required").toStringList(), QStringList{QStringLiteral("Compiler")});
            EXPECT_EQ(popup->property("recommended").toStringList(), QStringList{QStringLiteral("Debugger")});
            EXPECT_NE(FindItemWithText(window, QStringLiteral("Removing Components")), nullptr);
            SaveScreenshot(window, QStringLiteral("removing-components"));

            ClickItem(window, *FindItem(window, QStringLiteral("keepButton")));
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "DependencyWarningPopup"); }));
            // Leaves time for a late deselection to arrive. Checked at once, its absence would
            // prove little.
            QTest::qWait(100);
            EXPECT_TRUE(Deselections(engine->calls, "").isEmpty()) << Calls(engine).toStdString();
            EXPECT_TRUE(runtime->property("checked").toBool());

            ClickItem(window, *runtime);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "DependencyWarningPopup"); }));
            ClickItem(window, *FindItem(window, QStringLiteral("removeButton")));
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "DependencyWarningPopup"); }));
            EXPECT_TRUE(WaitUntil([&] { return !runtime->property("checked").toBool(); }));
            // Remove takes the runtime together with the component that requires it and the one it
            // is recommended for. Keep recorded no deselection, so a count of one means that
            // Remove sent it exactly once.
            for (const char* id : {"runtime", "compiler", "debugger"}) {
                EXPECT_EQ(Deselections(engine->calls, id).size(), 1)
                    << id << " " << Calls(engine).toStdString();
            }
            EXPECT_FALSE(
                FindItem(window, QStringLiteral("componentCheckBox0"))->property("checked").toBool());
            SaveScreenshot(window, QStringLiteral("removing-components-removed"));
        });
    ExpectNoQmlWarnings(outcome);
}

// Opens the popup three times, closing it by Escape, by its close button from the keyboard and by
// that button with the mouse. The eulaShown field tells whether a visit counted.
TEST(WelcomeChoicesTest, TheLicencePopupOpensFromItsLinkAndGivesTheFocusBackToIt)
{
    // Lives in the test body, outside the run, so the licence file exists for as long as the
    // wizard may read it.
    QTemporaryDir folder;
    const QString licence = folder.filePath(QStringLiteral("licence.txt"));
    // A fatal failure inside a helper returns from that helper alone. The macro makes the test
    // stop here too.
    ASSERT_NO_FATAL_FAILURE(WriteFile(licence, "Terms."));
    QMap<QString, QString>& fields = *Core::Stat::GetFieldsMap(); // nothing else writes it meanwhile
    // The map outlives a single test, so a value left from earlier would pass for this run's
    // result. It is removed again at the end for the same reason.
    fields.remove(QStringLiteral("eulaShown"));

    const WizardOutcome outcome = RunWizard(
        {}, LicensedStudio(QStringLiteral("<p>The <b>Studio</b> licence: use it well.</p>"), licence),
        [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            // Stops as soon as the checkbox has the focus. The limit of six turns a page that
            // never gets there into a failure at the next check, not an endless loop.
            for (int i = 0; i < 6 && !HasActiveFocus(window, "licenceCheckBox"); ++i) {
                PressKey(window, Qt::Key_Tab);
            }
            ASSERT_TRUE(HasActiveFocus(window, "licenceCheckBox"));
            PressKey(window, Qt::Key_Tab);
            ASSERT_TRUE(HasActiveFocus(window, "licenceLink")) << FocusName(window).toStdString();

            // Escape closes without counting the licence as shown; the focus is back on the link.
            PressKey(window, Qt::Key_Return);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "EULAPopup"); }));
            EXPECT_TRUE(WaitUntil([&] { return HasActiveFocus(window, "eulaSaveButton"); }));
            EXPECT_TRUE(FindItem(window, QStringLiteral("eulaSaveButton"))->isEnabled());
            EXPECT_NE(FindItemWithText(window, QStringLiteral("End User License Agreement")), nullptr);
            SaveScreenshot(window, QStringLiteral("eula-popup-keyboard"));
            PressKey(window, Qt::Key_Escape);
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "EULAPopup"); }));
            // The focus returns some time after the popup has gone, so it is waited for
            // separately.
            EXPECT_TRUE(WaitUntil([&] { return HasActiveFocus(window, "licenceLink"); }));
            EXPECT_TRUE(window.property("keyboardControl").toBool());
            EXPECT_FALSE(fields.contains(QStringLiteral("eulaShown")));

            // Its close button, reached by Tab from "Save as...", counts it as shown.
            PressKey(window, Qt::Key_Return);
            // Waits for the focus and not just for the popup, because the Tab that follows counts
            // from this button.
            ASSERT_TRUE(WaitUntil([&] { return HasActiveFocus(window, "eulaSaveButton"); }));
            PressKey(window, Qt::Key_Tab);
            ASSERT_TRUE(HasActiveFocus(window, "eulaCloseButton"));
            PressKey(window, Qt::Key_Space);
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "EULAPopup"); }));
            EXPECT_TRUE(WaitUntil([&] { return HasActiveFocus(window, "licenceLink"); }));
            EXPECT_EQ(fields.value(QStringLiteral("eulaShown")), QStringLiteral("1"));

            // With the mouse the keyboard work ends, and "Save as..." asks for the file.
            fields.remove(QStringLiteral("eulaShown"));
            ClickItem(window, *FindItem(window, QStringLiteral("licenceLink")));
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "EULAPopup"); }));
            // The click on the link switched keyboard control off. It was still on after Escape
            // above.
            EXPECT_FALSE(window.property("keyboardControl").toBool());
            SaveScreenshot(window, QStringLiteral("eula-popup-mouse"));
            ClickItem(window, *FindItem(window, QStringLiteral("eulaSaveButton")));
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "TextInputPopup"); }));
            QObject* input = PopupNamed(window, "TextInputPopup");
            // Checks the end of the proposed path, which leaves its folder open.
            EXPECT_TRUE(input->property("value").toString().endsWith(QStringLiteral("licence.txt")));
            QQuickItem* save = FindItemWithText(window, QStringLiteral("Save"));
            ASSERT_NE(save, nullptr);
            ClickItem(window, *save);
            EXPECT_TRUE(WaitUntil([&] { return !PopupVisible(window, "TextInputPopup"); }));
            // Saving closes the input popup and leaves the licence popup open beneath it, so that
            // one needs its own click.
            ClickItem(window, *FindItem(window, QStringLiteral("eulaCloseButton")));
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "EULAPopup"); }));
            EXPECT_FALSE(window.property("keyboardControl").toBool());
            EXPECT_EQ(fields.value(QStringLiteral("eulaShown")), QStringLiteral("1"));
            // Matched by the start of the call, since the arguments are of no interest here.
            EXPECT_FALSE(engine->calls.filter(QStringLiteral("SaveEula(")).isEmpty())
                << Calls(engine).toStdString();
        });
    ExpectNoQmlWarnings(outcome);
    fields.remove(QStringLiteral("eulaShown"));
}

} // namespace
} // namespace BramoInstaller::TestSupport
