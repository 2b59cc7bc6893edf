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
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("InstallationFail.qml")));
        const QStringList order = TabOrder(window, 16);
        EXPECT_TRUE(order.contains(QStringLiteral("quitButton"))) << order.join(' ').toStdString();
        EXPECT_TRUE(order.contains(QStringLiteral("viewLogLink"))) << order.join(' ').toStdString();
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

} // namespace
} // namespace BramoInstaller::TestSupport
