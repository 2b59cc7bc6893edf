#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;

TEST(CustomizeSelectionTest, WithEveryOptionalComponentUntickedWhatTheProductRequiresCanStillBeInstalled)
{
    struct Case
    {
        const char* name;
        qint64 requiredBytes; // what the product installs with no visible component chosen
        bool canGoOn;
    };
    const Case cases[] = {{"required-parts", 83763, true}, {"nothing-at-all", 0, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const WizardOutcome outcome = RunWizard(
            {},
            [&](FakeInstaller& engine) {
                ThreeComponents(engine);
                engine.installationBytes = test.requiredBytes;
            },
            [&](WizardExecutor&, QQuickWindow& window) {
                CloseAtEnd closer{window};
                ASSERT_TRUE(AcceptLicence(window));
                ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
                ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
                QQuickItem* forward = nullptr;
                ASSERT_TRUE(WaitUntil(
                    [&] { return (forward = FindItem(window, QStringLiteral("forwardButton"))); }, 10000));
                EXPECT_TRUE(WaitUntil([&] { return forward->isEnabled() == test.canGoOn; }, 10000));
                const QQuickItem* warning = FindItemWithText(
                    window, QStringLiteral("Nothing to install: select at least one component."));
                EXPECT_EQ(warning != nullptr, !test.canGoOn);
                SaveScreenshot(window,
                               QStringLiteral("customize-nothing-ticked-%1").arg(QLatin1String(test.name)));
            });
        ExpectNoQmlWarnings(outcome);
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
