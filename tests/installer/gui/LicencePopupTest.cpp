/*
 * Opens the licence popup from the welcome page over a fake engine and checks how its text is laid
 * out, scrolled and saved. The layout and key tests feed in long terms and compare the scroll
 * position with the heights of the text and of the shown area. The saving test goes through the
 * popups that ask for a file and for its replacement, then looks in the engine's recorded calls to
 * see whether a save took place. Waits stand between a click and the next step, because a popup
 * has to be visible before its items are used.
 */
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"
#include "tests/support/TextFile.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;

// A licence as long as real ones: paragraphs of long lines, and a last line the reader must reach.
QString LongLicence()
{
    QString html;
    // Twelve paragraphs of 60 words, 720 words in all. A paragraph has 540 characters after its
    // number, with spaces where the lines can break.
    for (int paragraph = 1; paragraph <= 12; ++paragraph) {
        html += QStringLiteral("<p>%1. ").arg(paragraph);
        for (int word = 0; word < 60; ++word) {
            html += QStringLiteral("licensee ");
        }
        html += QStringLiteral("</p>");
    }
    return html + QStringLiteral("<p>End of the terms.</p>");
}

// A ScrollView keeps the item that really scrolls in its contentItem property, and contentY and
// contentHeight are read from there. The result is null when the view is null or the property
// holds no item, so callers check it.
QQuickItem* Flickable(QQuickItem* scrollView)
{
    return scrollView ? scrollView->property("contentItem").value<QQuickItem*>() : nullptr;
}

// From the welcome page, the licence link's popup.
bool OpenLicence(QQuickWindow& window)
{
    // False when the page or the popup does not come in time, so a caller can stop with
    // ASSERT_TRUE before it looks for items in the popup.
    if (!WaitForContent(window, QStringLiteral("WelcomePage.qml"))) {
        return false;
    }
    ClickItem(window, *FindItem(window, QStringLiteral("licenceLink")));
    return WaitUntil([&] { return PopupVisible(window, "EULAPopup"); }, 10000);
}

TEST(LicencePopupTest, TheTextWrapsToThePopupAndScrollsToItsEndAndNoFurther)
{
    QTemporaryDir folder;
    const QString licence = folder.filePath(QStringLiteral("licence.txt"));
    // A fatal failure inside a helper only returns from that helper, so this macro is what stops
    // the test when the file cannot be written.
    ASSERT_NO_FATAL_FAILURE(WriteFile(licence, "Terms."));

    const WizardOutcome outcome = RunWizard(
        {},
        [&](FakeInstaller& fake) {
            // Called first, so the licence text and path set after it stand whatever it fills in.
            ThreeComponents(fake);
            fake.eulaText = LongLicence();
            fake.licenseFilePath = licence;
        },
        [&](WizardExecutor&, QQuickWindow& window) {
            CloseAtEnd closer{window};
            ASSERT_TRUE(OpenLicence(window));
            QQuickItem* view = FindItem(window, QStringLiteral("eulaScroll"));
            QQuickItem* text = FindItem(window, QStringLiteral("eulaText"));
            ASSERT_NE(view, nullptr);
            ASSERT_NE(text, nullptr);
            QQuickItem* flickable = Flickable(view);
            ASSERT_NE(flickable, nullptr);
            SaveScreenshot(window, QStringLiteral("licence-popup-top"));

            // Nothing to read sideways: each line fits the width that is shown.
            const qreal shownWidth = view->property("availableWidth").toReal();
            // availableWidth is the view's width without its padding. The checks after this one
            // allow one more unit for rounding in the text layout.
            EXPECT_LE(text->width(), shownWidth);
            EXPECT_LE(text->property("contentWidth").toReal(), shownWidth + 1);
            EXPECT_LE(flickable->property("contentWidth").toReal(), flickable->width() + 1);
            // The text is longer than the area, and the area ends where the text ends.
            const qreal contentHeight = flickable->property("contentHeight").toReal();
            EXPECT_GT(contentHeight, flickable->height());
            // Checked in both directions: a smaller content height would cut off the last lines, a
            // larger one would let the reader scroll into empty space.
            EXPECT_NEAR(contentHeight, text->property("contentHeight").toReal(), 2.0);

            // The furthest scroll position is the content height less the shown height: with 1000
            // of content and 300 shown it is 700, and the lower edge then stands at 1000.
            flickable->setProperty("contentY", contentHeight - flickable->height());
            ASSERT_TRUE(WaitUntil([&] { return window.isExposed(); }, 10000));
            SaveScreenshot(window, QStringLiteral("licence-popup-end"));
            const qreal bottomShown = flickable->property("contentY").toReal() + flickable->height();
            // The lower edge of what is shown has to meet the lower edge of the text itself, not
            // only that of the scrolled area.
            EXPECT_NEAR(bottomShown, text->y() + text->height(), 2.0);
        });
    ExpectNoQmlWarnings(outcome);
}

TEST(LicencePopupTest, TheTextScrollsWithTheKeysAndAWordLongerThanALineWraps)
{
    QTemporaryDir folder;
    const QString licence = folder.filePath(QStringLiteral("licence.txt"));
    ASSERT_NO_FATAL_FAILURE(WriteFile(licence, "Terms."));
    // An address or a checksum in the terms: one word far wider than the popup.
    const QString longWord = QStringLiteral("https://licences.example/") + QString(240, QLatin1Char('k'));

    const WizardOutcome outcome = RunWizard(
        {}, LicensedStudio(QStringLiteral("<p>%1</p>").arg(longWord) + LongLicence(), licence),
        [&](WizardExecutor&, QQuickWindow& window) {
            CloseAtEnd closer{window};
            ASSERT_TRUE(OpenLicence(window));
            QQuickItem* view = FindItem(window, QStringLiteral("eulaScroll"));
            QQuickItem* text = FindItem(window, QStringLiteral("eulaText"));
            ASSERT_TRUE(view && text);
            QQuickItem* flickable = Flickable(view);
            ASSERT_NE(flickable, nullptr);
            SaveScreenshot(window, QStringLiteral("licence-long-word"));
            // contentWidth is the width of the text as laid out. If lines broke at spaces only,
            // the 240 letters in a row would stay on one line and push it past the shown width.
            EXPECT_LE(text->property("contentWidth").toReal(), view->property("availableWidth").toReal() + 1)
                << "the long word is cut at the right edge";

            // Reads the property anew at each call, so the waits below see the position change
            // while they poll.
            const auto contentY = [&] {
                return flickable->property("contentY").toReal();
            };
            // The scroll position at which the last line is shown, the value that the End key has
            // to reach.
            const qreal end = flickable->property("contentHeight").toReal() - flickable->height();
            // The content must be more than twice as high as the shown area, over 600 for a height
            // of 300, so that a page down from the top has room for its full step.
            ASSERT_GT(end, flickable->height());
            struct Step
            {
                Qt::Key key;
                // Gets the scroll position from before the key press and the present one, and
                // tells whether the key did its work.
                std::function<bool(qreal before, qreal after)> moved;
            };
            // The order matters, as each key starts where the one before stopped. Page Down leaves
            // the top first, so that Up and Page Up have somewhere to go back to. Home comes last
            // and returns to 0, which gives the second round the same start as the first.
            const Step steps[] = {
                {Qt::Key_PageDown,
                 [&](qreal b, qreal a) {
                     // More than half the shown height sets a page step apart from a line step: at
                     // a height of 300, a move from 0 to 150 is not enough.
                     return a > b + flickable->height() / 2;
                 }},
                {Qt::Key_Down,
                 [](qreal b, qreal a) {
                     return a > b;
                 }},
                {Qt::Key_Up,
                 [](qreal b, qreal a) {
                     return a < b;
                 }},
                {Qt::Key_PageUp,
                 [](qreal b, qreal a) {
                     return a < b;
                 }},
                {Qt::Key_End,
                 [&](qreal, qreal a) {
                     return qAbs(a - end) < 1;
                 }},
                {Qt::Key_Home,
                 [](qreal, qreal a) {
                     return qAbs(a) < 1;
                 }},
            };
            // The keys reach the text whether the popup was opened with the mouse or the save button has
            // the focus.
            for (const bool onSave : {false, true}) {
                // The first round keeps the focus that opening the popup gave; the second moves it
                // to the save button before the keys are pressed.
                if (onSave) {
                    QMetaObject::invokeMethod(FindItem(window, QStringLiteral("eulaSaveButton")),
                                              "forceActiveFocus");
                }
                for (const Step& step : steps) {
                    // Read before the press, since the move is judged against it. The wait then
                    // gives the position time to change.
                    const qreal before = contentY();
                    PressKey(window, step.key);
                    EXPECT_TRUE(WaitUntil([&] { return step.moved(before, contentY()); }, 2000))
                        << "key " << step.key << (onSave ? " on save" : "") << ": " << before << " -> "
                        << contentY();
                }
            }
            // The last round ended with Home, so one page down gives a picture away from the top.
            PressKey(window, Qt::Key_PageDown);
            SaveScreenshot(window, QStringLiteral("licence-page-down"));
        });
    ExpectNoQmlWarnings(outcome);
}

TEST(LicencePopupTest, SavingOverAnExistingFileAsksAndKeepsTheFileUnlessTheUserReplacesIt)
{
    QTemporaryDir folder;
    const QString licence = folder.filePath(QStringLiteral("licence.txt"));
    const QString existing = folder.filePath(QStringLiteral("mine.txt"));
    // Both files must exist before the wizard runs, the second one so that saving to it raises the
    // question. Each QFile closes, and so writes out its text, at the end of its turn of the loop.
    for (const QString& path : {licence, existing}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text");
    }

    const WizardOutcome outcome = RunWizard(
        {}, LicensedStudio(QStringLiteral("<p>The terms.</p>"), licence),
        [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            ClickItem(window, *FindItem(window, QStringLiteral("licenceLink")));
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "EULAPopup"); }, 10000));

            // Goes from the licence popup to the replace question. The path is set as the popup's
            // value before Save is clicked, and the lambda ends with the question open and
            // unanswered.
            const auto askToSave = [&] {
                ClickItem(window, *FindItem(window, QStringLiteral("eulaSaveButton")));
                ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "TextInputPopup"); }, 10000));
                PopupNamed(window, "TextInputPopup")->setProperty("value", existing);
                ClickItem(window, *FindItemWithText(window, QStringLiteral("Save")));
                ASSERT_TRUE(
                    WaitUntil([&] { return PopupVisible(window, "ActionConfirmationPopup"); }, 10000));
            };

            // Asked first; keeping the file saves nothing.
            askToSave();
            EXPECT_NE(FindItemWithText(
                          window, QStringLiteral("This file already exists. Do you want to replace it?")),
                      nullptr);
            EXPECT_NE(FindItemWithText(window, existing), nullptr);
            // Keeping the file is the answer that Enter gives.
            EXPECT_TRUE(FindItem(window, QStringLiteral("actionCancelButton"))->hasActiveFocus());
            SaveScreenshot(window, QStringLiteral("licence-save-replace-question"));
            ClickItem(window, *FindItem(window, QStringLiteral("actionCancelButton")));
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "ActionConfirmationPopup"); }, 10000));
            // Filters on the start of the call, so a save with any arguments would be found.
            EXPECT_TRUE(engine->calls.filter(QStringLiteral("SaveEula(")).isEmpty())
                << Calls(engine).toStdString();
            // The file popup stays open after the refusal, so the next click on Save asks again
            // without the path being entered anew.
            EXPECT_TRUE(PopupVisible(window, "TextInputPopup"));

            // Replace saves over it, and the file question closes.
            ClickItem(window, *FindItemWithText(window, QStringLiteral("Save")));
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "ActionConfirmationPopup"); }, 10000));
            ClickItem(window, *FindItem(window, QStringLiteral("actionConfirmButton")));
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "TextInputPopup"); }, 10000));
            // contains compares whole entries, so both the path and the replace mode have to
            // match.
            EXPECT_TRUE(engine->calls.contains(QStringLiteral("SaveEula(%1, replace)").arg(existing)))
                << Calls(engine).toStdString();
        });
    ExpectNoQmlWarnings(outcome);
}

} // namespace
} // namespace BramoInstaller::TestSupport
