// The window's buttons as a keyboard user meets them: the one with the focus is marked, and Return
// presses it.
#include "bootstrapper/ui/pages/CriticalErrorPage.h"
#include "bootstrapper/ui/pages/WelcomePage.h"
#include "bootstrapper/ui/window/ExitConfirmationDialog.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "tests/bootstrapper/window/WindowFixture.h"
#include "tests/bootstrapper/window/WindowInspection.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace BramoInstaller::Bootstrapper::UI {
namespace {

using TestSupport::SaveScreenshot;
using TestSupport::SettleWindows;

// Sends key events to two buttons of the open window, Continue on the welcome page and the close
// button in its header. Both tests open the window through the fixture and move the focus to the
// window itself. They then send Tab to whichever widget holds the focus until the wanted button
// has it. Each key is followed by SettleWindows before the focus, a page or a dialog is checked.
class KeyboardButtonsTest : public WindowFixture
{
};

TEST_F(KeyboardButtonsTest, TheFocusedButtonIsMarkedAndReturnPressesIt)
{
    // The run that Continue starts fails at its fourth step, so the window stays to show the result.
    UseSteps(4, [](ActionStep& step) { step.Report(Core::ReturnCode::Error); });
    ASSERT_NO_FATAL_FAILURE(Open());
    NavigationButton* button = window->GetWelcomePage()->GetContinueButton();
    ASSERT_NE(button, nullptr);
    window->activateWindow();
    // The focus must sit elsewhere for this grab. With the button focused already, the loop would
    // not run and both images would show the same state.
    window->setFocus();
    SettleWindows();
    const QImage unfocused = button->grab().toImage();

    // Tab reaches the button, as a user reaches it.
    for (int i = 0; i < 10 && !button->hasFocus(); ++i) {
        // focusWidget() is null while no widget has the focus; the key then goes to the window.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        Qt::Key_Tab);
        SettleWindows();
    }
    // The loop also ends after ten Tabs without success, so the focus is checked before the second
    // image is taken.
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    EXPECT_NE(focused, unfocused) << "the focused button looks like the others";
    SaveScreenshot(QStringLiteral("welcome-continue-focused"), window.get());

    QTest::keyClick(button, Qt::Key_Return);
    SettleWindows();
    EXPECT_EQ(CurrentPage(), static_cast<QWidget*>(window->GetErrorPage()))
        << "Return on the focused Continue did nothing";
    SaveScreenshot(QStringLiteral("welcome-continue-return"), window.get());
}

TEST_F(KeyboardButtonsTest, ReturnOnTheHeadersCloseButtonAsksToLeaveAsAClickDoes)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* header = qobject_cast<HeaderWidget*>(window->GetWelcomePage()->GetHeader());
    ASSERT_NE(header, nullptr);
    QPushButton* close = header->GetCloseButton();
    window->activateWindow();
    window->setFocus();
    SettleWindows();
    for (int i = 0; i < 10 && !close->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        Qt::Key_Tab);
        SettleWindows();
    }
    ASSERT_TRUE(close->hasFocus());
    SaveScreenshot(QStringLiteral("header-close-focused"), window.get());
    // Qt gives the main Return key and the keypad's Enter separate codes, so each needs its own
    // pass.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(close, key);
        SettleWindows();
        ASSERT_TRUE(window->GetExitDialog()->isVisible())
            << "key " << key << " on the close button did nothing";
        SaveScreenshot(QStringLiteral("header-close-return"), window.get(), window->GetExitDialog());
        // A push button ignores Escape, so the key passes on to its parent and reaches the dialog.
        QTest::keyClick(window->GetExitDialog()->GetNoButton(), Qt::Key_Escape);
        SettleWindows();
        ASSERT_FALSE(window->GetExitDialog()->isVisible());
        // The second pass sends its key to the close button again, so the focus is put back there
        // after the dialog.
        close->setFocus();
    }
}

} // namespace
} // namespace BramoInstaller::Bootstrapper::UI
