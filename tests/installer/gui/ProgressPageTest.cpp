/*
 * Drives the wizard's progress page by emitting a fake engine's signals by hand and reading back
 * what the QML items then show. Each test runs its scenario as a callback inside RunWizard and
 * checks the returned outcome for QML warnings once the window is done. The scenarios share two
 * entry steps that build on each other: OpenProgressPage stops before any engine signal, and
 * StartRun goes on until a row shows its spinner. Items are looked up by object name and read
 * through their properties, so renaming either in the QML breaks these tests.
 */
#include "installer/operations/ComponentInstallProgress.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;

// The bar's left and right texts, as "left | right".
QString BarTexts(QQuickWindow& window, const char* bar)
{
    QQuickItem* item = FindItem(window, QLatin1String(bar));
    // A missing bar gives a text of its own, so it turns up in the failed comparison instead of
    // being dereferenced.
    return item ? item->property("leftText").toString() + " | " + item->property("rightText").toString()
                : QStringLiteral("no bar");
}

// A missing list counts as no spinner. The item must be visible as well as present, since a row
// may hold it hidden.
bool SpinnerShown(QQuickWindow& window)
{
    QQuickItem* list = FindItem(window, QStringLiteral("operationList"));
    return list && FindItemWhere(list, [](QQuickItem* item) {
                       return item->objectName() == QLatin1String("operationRunning") && item->isVisible();
                   }) != nullptr;
}

// From the first page to the progress page, before the engine has reported anything.
void OpenProgressPage(QQuickWindow& window)
{
    ASSERT_TRUE(AcceptLicence(window));
    ClickItem(window, *FindItem(window, QStringLiteral("continueButton")));
    ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProgressOverview.qml")));
}

// On the progress page with the run's operations listed and the first component's installation started.
void StartRun(FakeInstaller& engine, QQuickWindow& window)
{
    // A failed ASSERT returns only from the function it stands in, so callers wrap these helpers
    // to stop as well.
    ASSERT_NO_FATAL_FAILURE(OpenProgressPage(window));
    QStringList operations;
    for (const InstallClient::Index& component : engine.components) {
        operations << component.ObjectId();
    }
    // The operations are announced before one is started, so that the started id belongs to a
    // listed row. The engine needs at least one component, because the first id is used below.
    Q_EMIT engine.ReadyToStartInstallation(operations);
    Q_EMIT engine.installOperationStarted(
        std::make_shared<InstallClient::ComponentInstallProgress>(
            QStringLiteral("Installing"), QStringLiteral("Compiler"), 1, 3, operations.first(), true),
        false);
    // Waiting for the spinner here gives later checks for its absence a meaning: it was there and
    // has gone.
    ASSERT_TRUE(WaitUntil([&] { return SpinnerShown(window); }));
}

TEST(ProgressPageTest, BothBarsAreLabelledFromTheStartAndTheHeaderEndsWithTheRun)
{
    const WizardOutcome outcome = RunWizard({}, HeldRun, [&](WizardExecutor& executor, QQuickWindow& window) {
        FakeInstaller* engine = executor.Engine();
        // As a local object it is destroyed on every way out of the callback, including the early
        // return of a failed ASSERT.
        CloseAtEnd closer{window};
        ASSERT_NO_FATAL_FAILURE(OpenProgressPage(window));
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
        // The same header item is read again, so this shows its text changing in place, without
        // the page being loaded anew.
        EXPECT_EQ(header->property("text").toString(), QStringLiteral("Completed"));
        QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
        // The popup has to be gone before the screenshot, which is meant to show the header behind
        // it.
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
        ASSERT_NO_FATAL_FAILURE(OpenProgressPage(window));
        struct Case
        {
            // 0 stands for a download that failed without any HTTP answer.
            int httpStatus;
            const char* reason; // the text under the address, or none
        };
        // The case with a reason comes first, so the second one also shows that the 404 text does
        // not linger when the question is asked again.
        const Case cases[] = {{404, "The server answered with HTTP status 404."}, {0, nullptr}};
        const QString url = QStringLiteral("http://127.0.0.1:9/studio/compiler.zip");
        for (const Case& failure : cases) {
            SCOPED_TRACE(failure.httpStatus);
            Q_EMIT engine->PayloadDownloadFailed(url, failure.httpStatus);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "DownloadRetryPopup"); }, 10000));
            EXPECT_NE(FindItemWithText(window, url), nullptr);
            QQuickItem* reason = FindItem(window, QStringLiteral("downloadFailureReason"));
            ASSERT_NE(reason, nullptr) << "the question does not say why";
            // The reason item has to exist in both cases; only its visibility depends on the
            // status.
            EXPECT_EQ(reason->isVisible(), failure.reason != nullptr);
            if (failure.reason) {
                EXPECT_EQ(reason->property("text").toString(), QLatin1String(failure.reason));
                SaveScreenshot(window, QStringLiteral("retry-question-http-status"));
            }
            ClickItem(window, *FindItemWithText(window, QStringLiteral("Retry")));
            // Without this wait the next case could take the popup still closing for its own.
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "DownloadRetryPopup"); }, 10000));
        }
    });
    ExpectNoQmlWarnings(outcome);
}

// While the next operation waits for its download no row is worked on; the amount shown never goes back,
// a failed download shows no speed, and the page loaded again in the middle of the run shows where it
// stands rather than its beginning.
TEST(ProgressPageTest, TheBarsTellWhatRunsNowAndKeepItWhenThePageIsLoadedAgain)
{
    // The readings are collected here and compared in one go after the run, so a failure shows the
    // whole sequence.
    QStringList seen;
    const WizardOutcome outcome = RunWizard({}, HeldRun, [&](WizardExecutor& executor, QQuickWindow& window) {
        FakeInstaller* engine = executor.Engine();
        CloseAtEnd closer{window};
        ASSERT_NO_FATAL_FAILURE(StartRun(*engine, window));
        Q_EMIT engine->WaitingForPackage(33);
        Q_EMIT engine->DownloadProgress(3500, 86000, 300);
        // StartRun left a spinner showing; waiting for a package has to take it away.
        ASSERT_TRUE(WaitUntil([&] { return !SpinnerShown(window); }));
        WaitForPageReady(window);
        SaveScreenshot(window, QStringLiteral("progress-waiting-for-download"));
        seen << BarTexts(window, "operationBar") << BarTexts(window, "preparationBar");

        // A retried file starts again below what was shown.
        Q_EMIT engine->DownloadProgress(3400, 86000, 250);
        // Read straight after the signal, without waiting: the page must have taken the change in
        // by the time the emit returns. The amount stays at 3.4 KB, though 3400 bytes alone would
        // read 3.3 KB, while the speed does follow to 250.
        seen << BarTexts(window, "preparationBar");
        Q_EMIT engine->PayloadDownloadFailed(QStringLiteral("https://127.0.0.1/hello.tgz"));
        seen << BarTexts(window, "preparationBar");

        // The method is called by name, and an untyped parameter of a QML function is matched as
        // QVariant, hence the wrapped argument.
        QMetaObject::invokeMethod(&window, "loadPageContent",
                                  Q_ARG(QVariant, window.property("currentPage")));
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProgressOverview.qml")));
        seen << BarTexts(window, "operationBar") << BarTexts(window, "preparationBar");
        SaveScreenshot(window, QStringLiteral("progress-loaded-again"));
        // Over, so that the window closes without rolling back.
        Q_EMIT engine->installationCompleted(InstallClient::ExecutionStatus::Cancel);
    });
    ExpectNoQmlWarnings(outcome);
    // In order: both bars while waiting, the top bar after the retried and after the failed
    // download, then both bars after reloading. 3500 / 1024 gives 3.4 KB and 86000 / 1024 gives 84
    // KB. An empty right text means that no speed is shown.
    EXPECT_EQ(seen, (QStringList{"Preparing... | 33%", "Downloaded 3.4 KB of 84 KB | 300 Bytes/s",
                                 "Downloaded 3.4 KB of 84 KB | 250 Bytes/s", "Downloaded 3.4 KB of 84 KB | ",
                                 "Preparing... | 33%", "Downloaded 3.4 KB of 84 KB | "}));
}

struct RunEnd
{
    const char* name;
    InstallClient::ExecutionStatus status;
    const char* popup;
    // Decides for the operation bar too, and whether the final texts are checked.
    bool headerShown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const RunEnd& end, std::ostream* out)
{
    *out << end.name;
}

class ProgressPageEndTest : public ::testing::TestWithParam<RunEnd>
{
};

// A run that is over shows nothing in progress behind its popup: no spinner, no cancel button, and after a
// cancel neither the header of a running action nor the rollback's bar.
TEST_P(ProgressPageEndTest, ARunThatIsOverShowsNothingInProgress)
{
    const RunEnd end = GetParam();
    const WizardOutcome outcome = RunWizard({}, HeldRun, [&](WizardExecutor& executor, QQuickWindow& window) {
        FakeInstaller* engine = executor.Engine();
        CloseAtEnd closer{window};
        ASSERT_NO_FATAL_FAILURE(StartRun(*engine, window));
        Q_EMIT engine->DownloadProgress(3500, 86000, 300);
        // A cancelled run goes through a rollback before it completes, so its operation is played
        // first; the flag is true here and false for the installation in StartRun.
        if (end.status == InstallClient::ExecutionStatus::Cancel) {
            Q_EMIT engine->installOperationStarted(std::make_shared<InstallClient::InstallProgressBase>(
                                                       QStringLiteral("Rolling back changes...")),
                                                   true);
        }
        Q_EMIT engine->installationCompleted(end.status);
        // Both cases expect the same popup, so it only tells that the run is over; the checks
        // below tell the two ends apart.
        ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, end.popup); }));
        WaitForPageReady(window);
        SaveScreenshot(window, QStringLiteral("progress-ended-") + QLatin1String(end.name));
        EXPECT_FALSE(SpinnerShown(window));
        EXPECT_FALSE(ItemVisible(window, QStringLiteral("cancelButton")));
        EXPECT_EQ(ItemVisible(window, QStringLiteral("progressHeader")), end.headerShown);
        EXPECT_EQ(ItemVisible(window, QStringLiteral("operationBar")), end.headerShown);
        if (end.headerShown) {
            EXPECT_EQ(FindItem(window, QStringLiteral("progressHeader"))->property("text").toString(),
                      QStringLiteral("Completed"));
            // The amount stays as last reported, but the speed of 300 has to be cleared when the
            // run ends.
            EXPECT_EQ(BarTexts(window, "preparationBar"), QStringLiteral("Downloaded 3.4 KB of 84 KB | "));
        }
    });
    ExpectNoQmlWarnings(outcome);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Ends, ProgressPageEndTest,
    ::testing::Values(RunEnd{"success", InstallClient::ExecutionStatus::Success, "SuccessPopup", true},
                      RunEnd{"cancel", InstallClient::ExecutionStatus::Cancel, "SuccessPopup", false}),
    [](const ::testing::TestParamInfo<RunEnd>& info) { return info.param.name; });

} // namespace
} // namespace BramoInstaller::TestSupport
