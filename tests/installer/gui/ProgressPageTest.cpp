#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;

TEST(ProgressPageTest, BothBarsAreLabelledFromTheStartAndTheHeaderEndsWithTheRun)
{
    const WizardOutcome outcome = RunWizard({}, HeldRun, [&](WizardExecutor& executor, QQuickWindow& window) {
        FakeInstaller* engine = executor.Engine();
        CloseAtEnd closer{window};
        ASSERT_TRUE(AcceptLicence(window));
        ClickItem(window, *FindItem(window, QStringLiteral("continueButton")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProgressOverview.qml")));
        // Before the engine has reported anything.
        for (const char* bar : {"preparationBar", "operationBar"}) {
            QQuickItem* item = FindItem(window, QLatin1String(bar));
            ASSERT_NE(item, nullptr) << bar;
            EXPECT_EQ(item->property("leftText").toString(), QStringLiteral("Preparing...")) << bar;
            EXPECT_EQ(item->property("rightText").toString(), QStringLiteral("0%")) << bar;
        }
        QQuickItem* header = FindItem(window, QStringLiteral("progressHeader"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->property("text").toString(), QStringLiteral("Installation in progress"));
        SaveScreenshot(window, QStringLiteral("progress-first-frame"));

        Q_EMIT engine->installationCompleted(InstallClient::ExecutionStatus::Success);
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }, 10000));
        EXPECT_EQ(header->property("text").toString(), QStringLiteral("Completed"));
        QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
        ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "SuccessPopup"); }, 10000));
        SaveScreenshot(window, QStringLiteral("progress-completed-header"));
    });
    ExpectNoQmlWarnings(outcome);
}

TEST(ProgressPageTest, TheRetryQuestionSaysWhatTheServerAnsweredWhenItAnswered)
{
    const WizardOutcome outcome = RunWizard({}, HeldRun, [&](WizardExecutor& executor, QQuickWindow& window) {
        FakeInstaller* engine = executor.Engine();
        CloseAtEnd closer{window};
        ASSERT_TRUE(AcceptLicence(window));
        ClickItem(window, *FindItem(window, QStringLiteral("continueButton")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProgressOverview.qml")));
        struct Case
        {
            int httpStatus;
            const char* reason; // the text under the address, or none
        };
        const Case cases[] = {{404, "The server answered with HTTP status 404."}, {0, nullptr}};
        const QString url = QStringLiteral("http://127.0.0.1:9/studio/compiler.zip");
        for (const Case& failure : cases) {
            SCOPED_TRACE(failure.httpStatus);
            Q_EMIT engine->PayloadDownloadFailed(url, failure.httpStatus);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "DownloadRetryPopup"); }, 10000));
            EXPECT_NE(FindItemWithText(window, url), nullptr);
            QQuickItem* reason = FindItem(window, QStringLiteral("downloadFailureReason"));
            ASSERT_NE(reason, nullptr) << "the question does not say why";
            EXPECT_EQ(reason->isVisible(), failure.reason != nullptr);
            if (failure.reason) {
                EXPECT_EQ(reason->property("text").toString(), QLatin1String(failure.reason));
                SaveScreenshot(window, QStringLiteral("retry-question-http-status"));
            }
            ClickItem(window, *FindItemWithText(window, QStringLiteral("Retry")));
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "DownloadRetryPopup"); }, 10000));
        }
    });
    ExpectNoQmlWarnings(outcome);
}

} // namespace
} // namespace BramoInstaller::TestSupport
