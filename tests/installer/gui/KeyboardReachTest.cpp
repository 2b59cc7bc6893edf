/*
 * Runs the wizard over a fake engine and walks its pages with the keyboard, to show that links and
 * buttons can be reached without a mouse. Each test brings the window to one page, collects the
 * focus names that Tab gives, then moves the focus to an item for a screenshot. The order matters,
 * since the Tab helpers share the window's focus and start from where the step before left it. QML
 * warnings are checked after the run, outside the scenario.
 */
#include "tests/installer/gui/KeyboardReach.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

TEST(KeyboardReachTest, TheFailurePagesQuitIsInTheTabOrder)
{
    const WizardOutcome outcome = RunWizardOverMissingPackage([&](WizardExecutor&, QQuickWindow& window) {
        // Declared first in the scenario, so it is also destroyed when a failed ASSERT returns
        // early from the lambda.
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("InstallationFail.qml")));
        const QStringList order = TabOrder(window, 16);
        EXPECT_TRUE(order.contains(QStringLiteral("quitButton"))) << order.join(' ').toStdString();
        EXPECT_TRUE(order.contains(QStringLiteral("viewLogLink"))) << order.join(' ').toStdString();
        // TabOrder leaves the focus wherever its sixteenth press fell, so the button is sought
        // again for the picture.
        FocusByTab(window, QStringLiteral("quitButton"), 16);
        SaveScreenshot(window, QStringLiteral("failure-page-quit-focused"));
    });
    ExpectNoQmlWarnings(outcome);
}

TEST(KeyboardReachTest, ExpandAllIsInTheTabOrderOfTheComponentsPage)
{
    const WizardOutcome outcome = RunWizard({}, ThreeComponents, [&](WizardExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(AcceptLicence(window));
        ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
        const QStringList order = TabOrder(window, 24);
        EXPECT_TRUE(order.contains(QStringLiteral("expandAllLink"))) << order.join(' ').toStdString();
        FocusByTab(window, QStringLiteral("expandAllLink"), 24);
        SaveScreenshot(window, QStringLiteral("customize-expand-all-focused"));
    });
    ExpectNoQmlWarnings(outcome);
}

// A custom installation on a machine that asks for the consent: the consent page's footer shows the location
// with its Change link, and Install waits for a choice.
void ConsentAsked(InstallClient::FakeInstaller& engine)
{
    ThreeComponents(engine);
    // Runs after ThreeComponents, which supplies the components whose ids are selected here.
    for (const InstallClient::Index& component : engine.components) {
        engine.selectedComponents.insert(component.ObjectId());
    }
    engine.bramoNetwork = false;
    engine.consent = InstallClient::UlvenorConsentStatus::Unknown;
}

TEST(KeyboardReachTest, OnTheConsentPageTabPassesTheBackArrowAndShiftTabReachesChange)
{
    const WizardOutcome outcome = RunWizard({}, ConsentAsked, [&](WizardExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(AcceptLicence(window));
        ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
        QQuickItem* forward = FindItem(window, QStringLiteral("forwardButton"));
        // A disabled item takes no clicks in Qt Quick, so the click has to wait for the button.
        ASSERT_TRUE(forward && WaitUntil([&] { return forward->isEnabled(); }));
        ClickItem(window, *forward);
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("Ulvenor.qml")))
            << ContentSource(window).toStdString();
        QQuickItem* back = FindItem(window, QStringLiteral("backButton"));
        ASSERT_NE(back, nullptr);
        // A disabled item is also skipped by Tab, so the walk below covers the page without
        // Install.
        ASSERT_FALSE(FindItem(window, QStringLiteral("installButton"))->isEnabled());

        // With Install still closed, Tab goes on past the back arrow, round the window and back to the page.
        ASSERT_TRUE(FocusByTab(window, QStringLiteral("backButton"), 12));
        // The walk starts on the back arrow, so the first entry is the stop after it. One hit in 8
        // presses means a round of 5 to 8 stops: a round of 4 would give two hits, one of 9 none,
        // and a focus stuck on the arrow eight.
        const QStringList order = TabOrder(window, 8);
        EXPECT_NE(order.first(), QStringLiteral("backButton")) << order.join(' ').toStdString();
        EXPECT_EQ(order.count(QStringLiteral("backButton")), 1) << order.join(' ').toStdString();
        SaveScreenshot(window, QStringLiteral("consent-tab-past-back"));

        // Shift+Tab from the back arrow reaches the location's Change link.
        ASSERT_TRUE(FocusByTab(window, QStringLiteral("backButton"), 12));
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
        PressKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(FindItem(window, QStringLiteral("footerChangeLink"))->hasActiveFocus());
        SaveScreenshot(window, QStringLiteral("consent-backtab-change"));
        // Tab leads back again, so the link and the arrow are neighbours in both directions.
        PressKey(window, Qt::Key_Tab);
        EXPECT_TRUE(back->hasActiveFocus());
    });
    ExpectNoQmlWarnings(outcome);
}

} // namespace
} // namespace BramoInstaller::TestSupport
