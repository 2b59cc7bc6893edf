// The wizard window's frame on a real X server: its size and frame, the exit dialog, the dragging, and
// the panel shown when the bootstrapper's data did not load. Every test saves its screenshot.
#include "bootstrapper/ui/pages/WelcomePage.h"
#include "bootstrapper/ui/window/ConnectionErrorDialog.h"
#include "bootstrapper/ui/window/ExitConfirmationDialog.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/InitializationErrorWidget.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/NavigationButtonSecondAction.h"
#include "tests/bootstrapper/window/WindowFixture.h"
#include "tests/bootstrapper/window/WindowInspection.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

namespace BramoInstaller::Bootstrapper::UI {
namespace {

using TestSupport::CutOffTexts;
using TestSupport::SaveScreenshot;
using TestSupport::SettleWindows;

// Opens the real window through the fixture and checks its geometry, its dialogs, its reaction to
// dragging and the exit state it leaves. Most tests call Open, which needs a manifest that loads;
// the last one calls OpenWithoutData and gets a window with a single page and no exit dialog.
// Input comes from the fixture's PressEscape and Click and from Drag, which builds its mouse
// events by hand. Since both ways of opening assert inside a helper, the tests wrap them in
// ASSERT_NO_FATAL_FAILURE to stop when the window did not open.
class MainWindowTest : public WindowFixture
{
protected:
    // A press, a move by the offset with the left button held, and a release, at a point of the window.
    void Drag(const QPoint& from, const QPoint& offset)
    {
        // Taken once, before any event. After the window has moved, mapToGlobal(from) would
        // already contain the offset. With the window at (100, 100) and from at (200, 30), the
        // press is at (300, 130), and an offset of (40, 25) puts the move at (340, 155).
        const QPoint global = window->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(global), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
        // No button causes a move, hence NoButton as its button; the held left button stands in
        // the state that follows. For the release it is the other way round, as the state is the
        // one after the event.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + offset), QPointF(global + offset), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from + offset), QPointF(global + offset),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &release);
    }
};

TEST_F(MainWindowTest, TheWindowIsFramelessFixedAndTwoPixelsLargerThanItsPagesOnEachSide)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    SaveScreenshot(QStringLiteral("welcome"), window.get());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    // The pages' 521 x 292 plus 2 pixels on each side: 521 + 4 = 525 and 292 + 4 = 296.
    EXPECT_EQ(window->size(), QSize(525, 296));
    // Equal limits are what keeps the window from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bramo Setup"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    for (int i = 0; i < window->GetPages()->count(); ++i) {
        auto* page = qobject_cast<Page*>(window->GetPages()->widget(i));
        ASSERT_NE(page, nullptr);
        // The three sections below fill this height exactly: 60 + 172 + 60 = 292. A change to one
        // of them has to be balanced by another or by the page's height.
        EXPECT_EQ(page->size(), QSize(521, 292)) << i;
        EXPECT_EQ(page->GetHeader()->size(), QSize(521, 60)) << i;
        EXPECT_EQ(page->GetMainSection()->size(), QSize(521, 172)) << i;
        EXPECT_EQ(page->GetFooter()->size(), QSize(521, 60)) << i;
    }
    EXPECT_EQ(CurrentPage(), window->GetWelcomePage());
    EXPECT_EQ(window->GetPages()->geometry(), QRect(2, 2, 521, 292));
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());
    // The header shows the product's title from the manifest beside the logo.
    const auto* header = qobject_cast<HeaderWidget*>(window->GetWelcomePage()->GetHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetProductNameLabel().text(), QStringLiteral("Bramo Setup"));
    EXPECT_EQ(header->GetCloseButton()->size(), QSize(30, 30));
    EXPECT_EQ(window->GetWelcomePage()->GetContinueButton()->iconSize(), QSize(24, 24));
}

TEST_F(MainWindowTest, EscapeBeforeTheInstallationAsksAndYesEndsWithExitStateTwo)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ExitConfirmationDialog* dialog = window->GetExitDialog();
    PressEscape();
    ASSERT_TRUE(dialog->isVisible());
    SaveScreenshot(QStringLiteral("exit-dialog"), window.get(), dialog);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The sheet's size is that of the inside; the border of 2 pixels lies around it.
    EXPECT_EQ(dialog->size(), QSize(390 + 4, 200 + 4));
    // Centres are whole pixels, so one pixel of rounding is allowed. A dialog 394 wide in a window
    // 525 wide starts at 65 instead of 65.5; its centre is then at 261 and the window's at 262.
    EXPECT_LE((dialog->geometry().center() - window->geometry().center()).manhattanLength(), 1);
    EXPECT_EQ(CutOffTexts(dialog), QStringList());

    // Escape in the dialog, like No, goes back to the page.
    PressEscape();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(window->isVisible());
    // The dialog was left without a Yes, so the state is still 1; only the confirmed exit below
    // turns it into 2.
    EXPECT_EQ(window->GetExitState(), 1);

    // The close button of the header asks the same.
    auto* header = qobject_cast<HeaderWidget*>(window->GetWelcomePage()->GetHeader());
    Click(header->GetCloseButton());
    ASSERT_TRUE(dialog->isVisible());
    Click(dialog->GetYesButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GetExitState(), 2);
    // Leaving from the welcome page must not have started a run on the way out.
    EXPECT_FALSE(log.Contains(QStringLiteral("INSTALLING IS STARTED")));
}

TEST_F(MainWindowTest, TheDialogsTextsStandOutFromTheirBackgroundByAtLeastFourAndAHalfToOne)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ExitConfirmationDialog* exitDialog = window->GetExitDialog();
    PressEscape();
    ASSERT_TRUE(exitDialog->isVisible());
    SettleWindows();
    SaveScreenshot(QStringLiteral("exit-dialog-contrast"), window.get(), exitDialog);
    EXPECT_GE(TestSupport::DrawnTextContrast(exitDialog->GetMessageLabel()), 4.5);
    // Closes the exit dialog before the other one is shown, so that the two are not open together.
    PressEscape();

    ConnectionErrorDialog* connectionDialog = window->GetConnectionDialog();
    // Shown directly, so the test needs no failing connection to get at the text.
    connectionDialog->show();
    SettleWindows();
    SaveScreenshot(QStringLiteral("connection-dialog-contrast"), window.get(), connectionDialog);
    EXPECT_GE(TestSupport::DrawnTextContrast(connectionDialog->GetMessageLabel()), 4.5);
    connectionDialog->hide();
}

TEST_F(MainWindowTest, ADragOnTheHeaderMovesTheWindowAndOneBelowItDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const QPoint start = window->pos();
    // The header covers the heights 2 to 61 of the window, below the 2 pixel border, so y = 30
    // lies on it. The second drag starts at y = 150, in the main section.
    Drag(QPoint(200, 30), QPoint(40, 25));
    EXPECT_EQ(window->pos(), start + QPoint(40, 25));
    // Read again because the first drag has moved the window; the second has to leave it here, not
    // at the start.
    const QPoint moved = window->pos();
    Drag(QPoint(200, 150), QPoint(40, 25));
    EXPECT_EQ(window->pos(), moved);
}

TEST_F(MainWindowTest, WithoutItsDataTheWindowShowsTheErrorPanelWhoseOkCloses)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithoutData());
    InitializationErrorWidget* panel = window->GetInitializationError();
    ASSERT_NE(panel, nullptr);
    SaveScreenshot(QStringLiteral("initialization-error"), window.get());
    EXPECT_EQ(window->GetPages()->count(), 1);
    EXPECT_EQ(window->GetExitDialog(), nullptr);
    // With the reason the panel takes the pages' width and the height its text needs.
    EXPECT_EQ(window->width(), 525);
    EXPECT_GE(window->height(), 184);
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());
    // U+200B is the zero-width space, an invisible place for a line break. Left inside the path,
    // it would make the search for the manifest's path fail although the text looks the same.
    const QString text = panel->GetMessageLabel()->text().remove(QChar(0x200B));
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "The setup data is missing or damaged. Download the installer again.\n\nFailed to load "
        "manifest file.\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(machine.ManifestPath())) << text.toStdString();
    // There is no exit dialog in this state, so Escape must neither ask nor close; the OK button
    // is what closes the window.
    PressEscape();
    EXPECT_TRUE(window->isVisible());
    Click(panel->GetOkButton());
    EXPECT_FALSE(window->isVisible());
    // Closing through the panel gives 1, not the 2 of a confirmed exit.
    EXPECT_EQ(window->GetExitState(), 1);
}

} // namespace
} // namespace BramoInstaller::Bootstrapper::UI
