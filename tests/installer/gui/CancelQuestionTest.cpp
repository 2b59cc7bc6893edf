#include "installer/operations/InstallProgressBase.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <signal.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;

// From the welcome page to the progress page of a running installation.
bool StartInstallation(QQuickWindow& window, FakeInstaller& engine)
{
    if (!AcceptLicence(window)) {
        return false;
    }
    ClickItem(window, *FindItem(window, QStringLiteral("continueButton")));
    if (!WaitForContent(window, QStringLiteral("ProgressOverview.qml")) ||
        !WaitUntil([&] { return engine.calls.contains(QStringLiteral("StartInstallation")); }, 10000)) {
        return false;
    }
    auto progress = std::make_shared<InstallClient::InstallProgressBase>(QStringLiteral("Install compiler"));
    progress->SetProgress(10);
    Q_EMIT engine.installOperationStarted(progress, false);
    return window.property("actionRunningWithoutRollback").isValid();
}

// Into the run, then a close of the window, which asks whether to cancel it.
bool AskToCancel(QQuickWindow& window, FakeInstaller& engine)
{
    if (!StartInstallation(window, engine)) {
        return false;
    }
    window.close();
    return WaitUntil([&] { return PopupVisible(window, "ExitConfirmationPopup"); }, 10000);
}

// Ends the held run with success, so that the window can close.
void FinishRun(QQuickWindow& window, FakeInstaller& engine)
{
    Q_EMIT engine.installationCompleted(InstallClient::ExecutionStatus::Success);
    ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }, 10000));
    QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
}

// By the mouse and by the keyboard, each in a process of its own: one window run per test program run.
class CancelQuestionFocusTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(CancelQuestionFocusTest, TheQuestionHoldsTheFocusOnContinuingSoEnterCancelsNothing)
{
    const bool keyboard = GetParam();
    const WizardOutcome outcome = RunWizard({}, HeldRun, [&](WizardExecutor& executor, QQuickWindow& window) {
        FakeInstaller* engine = executor.Engine();
        CloseAtEnd closer{window};
        ASSERT_TRUE(StartInstallation(window, *engine)) << Calls(engine).toStdString();
        window.setProperty("keyboardControl", keyboard);
        window.close();
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "ExitConfirmationPopup"); }, 10000));
        QQuickItem* stay = FindItem(window, QStringLiteral("exitStayButton"));
        ASSERT_NE(stay, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return stay->hasActiveFocus(); }, 10000));
        SaveScreenshot(window, QStringLiteral("cancel-question-focus-%1").arg(keyboard ? 1 : 0));
        PressKey(window, Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] { return !PopupVisible(window, "ExitConfirmationPopup"); }, 10000));
        EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/ProgressOverview.qml"));
        EXPECT_FALSE(engine->calls.contains(QStringLiteral("StartRollback"))) << Calls(engine).toStdString();
        FinishRun(window, *engine);
    });
    ExpectNoQmlWarnings(outcome);
}

INSTANTIATE_TEST_SUITE_P(CancelQuestionTest, CancelQuestionFocusTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Keyboard" : "Mouse";
                         });

TEST(CancelQuestionTest, RetryingADownloadThatFailedWhileTheQuestionWasOpenClosesTheQuestion)
{
    const WizardOutcome outcome = RunWizard({}, HeldRun, [&](WizardExecutor& executor, QQuickWindow& window) {
        FakeInstaller* engine = executor.Engine();
        CloseAtEnd closer{window};
        ASSERT_TRUE(AskToCancel(window, *engine)) << Calls(engine).toStdString();
        Q_EMIT engine->PayloadDownloadFailed(QStringLiteral("https://127.0.0.1:9/studio/compiler.zip"));
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "DownloadRetryPopup"); }, 10000));
        SaveScreenshot(window, QStringLiteral("cancel-question-under-retry"));

        QQuickItem* retry = FindItemWithText(window, QStringLiteral("Retry"));
        ASSERT_NE(retry, nullptr);
        ClickItem(window, *retry);
        EXPECT_TRUE(WaitUntil([&] { return !PopupVisible(window, "DownloadRetryPopup"); }, 10000));
        EXPECT_TRUE(WaitUntil([&] { return !PopupVisible(window, "ExitConfirmationPopup"); }, 10000));
        SaveScreenshot(window, QStringLiteral("cancel-question-after-retry"));
        EXPECT_TRUE(engine->calls.contains(QStringLiteral("ResumeInstallation")))
            << Calls(engine).toStdString();
        EXPECT_FALSE(engine->calls.contains(QStringLiteral("StartRollback")));
        FinishRun(window, *engine);
    });
    ExpectNoQmlWarnings(outcome);
}

// The run stops on the lost connection and waits for the proxy page's retry: the question whether to cancel
// it is no longer the one to answer.
TEST(CancelQuestionTest, ALostConnectionWhileTheQuestionIsOpenShowsTheProxyPageWithoutTheQuestion)
{
    const WizardOutcome outcome = RunWizard({}, HeldRun, [&](WizardExecutor& executor, QQuickWindow& window) {
        FakeInstaller* engine = executor.Engine();
        CloseAtEnd closer{window};
        ASSERT_TRUE(AskToCancel(window, *engine)) << Calls(engine).toStdString();
        Q_EMIT engine->connectionFailed();
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProxySetup.qml")));
        EXPECT_TRUE(WaitUntil([&] { return !PopupVisible(window, "ExitConfirmationPopup"); }, 10000));
        SaveScreenshot(window, QStringLiteral("cancel-question-connection-lost"));
        // The window is not left half-way to closing: a later close asks again.
        EXPECT_FALSE(window.property("closeConfirmed").toBool());
        EXPECT_FALSE(engine->calls.contains(QStringLiteral("StartRollback"))) << Calls(engine).toStdString();
        FinishRun(window, *engine);
    });
    ExpectNoQmlWarnings(outcome);
}

// Ctrl-C, a stop request or a closed terminal before any run: the wizard closes as after Cancel and Yes,
// with the cancel code, and sends its statistics as a close does.
TEST(CancelQuestionTest, ASignalBeforeARunEndsTheWizardAtOnceWithTheCancelCode)
{
    const WizardOutcome outcome =
        RunWizard({}, ThreeComponents, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            ASSERT_EQ(::raise(SIGINT), 0);
            EXPECT_TRUE(
                WaitUntil([&] { return engine->calls.contains(QStringLiteral("StopLoading")); }, 10000))
                << Calls(engine).toStdString();
            EXPECT_TRUE(engine->calls.contains(QStringLiteral("SendStatistics(5)")))
                << Calls(engine).toStdString();
            EXPECT_FALSE(engine->calls.contains(QStringLiteral("StartInstallation")));
        });
    EXPECT_EQ(outcome.exitCode, 2);
    ExpectNoQmlWarnings(outcome);
}

} // namespace
} // namespace BramoInstaller::TestSupport
