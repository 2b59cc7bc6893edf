// The wizard's pages driven as a user drives them, over a controller with real prerequisite checks and
// connection checks (nothing listens on the addresses) and steps that the tests control.
#include "bootstrapper/steps/StepPlan.h"
#include "bootstrapper/ui/pages/CriticalErrorPage.h"
#include "bootstrapper/ui/pages/CriticalPrerequisitePage.h"
#include "bootstrapper/ui/pages/ProgressPage.h"
#include "bootstrapper/ui/pages/ProxySetupPage.h"
#include "bootstrapper/ui/pages/WelcomePage.h"
#include "bootstrapper/ui/window/ConnectionErrorDialog.h"
#include "bootstrapper/ui/window/ExitConfirmationDialog.h"
#include "bootstrapper/ui/window/HeaderWidget.h"
#include "bootstrapper/ui/window/NavigationButton.h"
#include "bootstrapper/ui/window/NavigationButtonSecondAction.h"
#include "bootstrapper/ui/window/ProgressWidget.h"
#include "core/constants/NameConstants.h"
#include "core/download/DownloadTimings.h"
#include "core/log/Log.h"
#include "core/platform/SystemRoots.h"
#include "core/utils/OperatingSystemInfo.h"
#include "core/utils/PathUtils.h"
#include "tests/bootstrapper/window/WindowFixture.h"
#include "tests/bootstrapper/window/WindowInspection.h"
#include "tests/support/EventWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextList>

#include <ostream>

#include <signal.h>

namespace BramoInstaller::Bootstrapper::UI {
namespace {

using TestSupport::CutOffTexts;
using TestSupport::SaveScreenshot;
using TestSupport::SettleWindows;

class WizardPagesTest : public WindowFixture
{
protected:
    // A connection check that fails, as the download step reports a lost connection.
    void FailConnection()
    {
        controller.SetProxySettings(true, QString(), 0, QString(), QString());
        SettleWindows();
    }

    static void Type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Continue on the welcome page: the prerequisite check runs and, when it passes, the steps start.
    void Continue() { Click(window->GetWelcomePage()->GetContinueButton()); }

    // Every step succeeds at once but the first cleaning, which the test ends through `cleaning`, and the
    // package preparation when `preparation` is given to hold it too.
    void HoldCleaning(ActionStep*& cleaning, ActionStep** preparation = nullptr)
    {
        controller.SetStepFactory([&cleaning, preparation](const PlannedStep& planned, const StepServices&) {
            const StepKind kind = planned.kind;
            auto step = std::make_shared<ActionStep>(
                planned.unit, planned.share, [&cleaning, preparation, kind](ActionStep& self) {
                    if (kind == StepKind::PreparePackage && preparation != nullptr) {
                        *preparation = &self;
                    } else if (kind == StepKind::Cleaning && cleaning == nullptr) {
                        cleaning = &self;
                    } else {
                        self.Report(Core::ReturnCode::Success);
                    }
                });
            if (kind == StepKind::Cleaning) {
                step->BehaveLikeCleaning();
            }
            return step;
        });
    }
};

TEST_F(WizardPagesTest, TheProxyFieldsWaitForACustomProxyAndThePasswordIsGoneAfterContinue)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ProxySetupPage* page = window->GetProxyPage();
    FailConnection();
    ASSERT_EQ(CurrentPage(), page);
    ConnectionErrorDialog* dialog = window->GetConnectionDialog();
    ASSERT_TRUE(dialog->isVisible());
    SaveScreenshot(QStringLiteral("connection-dialog"), window.get(), dialog);
    EXPECT_EQ(CutOffTexts(dialog), QStringList());
    Click(dialog->GetOkButton());
    EXPECT_FALSE(dialog->isVisible());

    SaveScreenshot(QStringLiteral("proxy"), window.get());
    EXPECT_TRUE(page->GetSystemProxy()->isChecked());
    const QList<QWidget*> custom = {page->GetServerField(), page->GetPortField(),
                                    page->GetAuthenticationBox(), page->GetLoginField(),
                                    page->GetPasswordField()};
    for (QWidget* widget : custom) {
        EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
    }
    EXPECT_FALSE(page->GetLoginField()->isVisibleTo(page));
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());

    Click(page->GetCustomProxy());
    for (QWidget* widget : custom) {
        EXPECT_TRUE(widget->isEnabled()) << widget->metaObject()->className();
    }
    EXPECT_FALSE(page->GetPasswordField()->isVisibleTo(page));
    page->GetAuthenticationBox()->click();
    EXPECT_TRUE(page->GetLoginField()->isVisibleTo(page));
    EXPECT_TRUE(page->GetPasswordField()->isVisibleTo(page));
    Type(page->GetServerField(), QStringLiteral("127.0.0.1"));
    Type(page->GetPortField(), QStringLiteral("9"));
    Type(page->GetLoginField(), QStringLiteral("scott"));
    Type(page->GetPasswordField(), QStringLiteral("tiger-secret"));
    SaveScreenshot(QStringLiteral("proxy-custom"), window.get());
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());
    EXPECT_NE(page->GetPasswordField()->displayText(), QStringLiteral("tiger-secret"));

    // While the check runs the button is disabled and plays its busy animation.
    page->GetContinueButton()->OnCostlyActionStarted();
    EXPECT_TRUE(BramoInstaller::TestSupport::WaitUntil(
        [page] { return !page->GetContinueButton()->icon().isNull(); }));
    SaveScreenshot(QStringLiteral("proxy-busy"), window.get());
    EXPECT_FALSE(page->GetContinueButton()->isEnabled());
    EXPECT_EQ(page->GetContinueButton()->GetAnimation()->state(), QMovie::Running);
    EXPECT_FALSE(page->GetContinueButton()->icon().isNull());
    page->GetContinueButton()->OnCostlyActionsFinished();
    EXPECT_TRUE(page->GetContinueButton()->icon().isNull());

    Click(page->GetContinueButton());
    // The proxy reached the controller; the field lost the password, and the failed check brought the
    // dialog back over the page.
    EXPECT_EQ(controller.GetProxy(), QStringLiteral("scott:tiger-secret@127.0.0.1:9"));
    EXPECT_EQ(page->GetPasswordField()->text(), QString());
    EXPECT_EQ(page->GetLoginField()->text(), QStringLiteral("scott"));
    EXPECT_TRUE(page->GetContinueButton()->isEnabled());
    EXPECT_EQ(CurrentPage(), page);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(log.Contains(QStringLiteral("Connection check status: not ok")));
    EXPECT_FALSE(log.Contains(QStringLiteral("tiger-secret")));
}

struct ProxyCase
{
    const char* name;
    bool custom;
    bool noProxy;
    QString port;
    bool authentication;
    QString expectedProxy;
};

void PrintTo(const ProxyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProxyChoiceTest : public WizardPagesTest, public ::testing::WithParamInterface<ProxyCase>
{
};

TEST_P(ProxyChoiceTest, TheChoiceReachesTheControllerAsItsProxyText)
{
    const ProxyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open());
    FailConnection();
    Click(window->GetConnectionDialog()->GetOkButton());
    ProxySetupPage* page = window->GetProxyPage();
    page->GetCustomProxy()->setChecked(true);
    Type(page->GetServerField(), QStringLiteral("http://127.0.0.1"));
    Type(page->GetPortField(), c.port);
    page->GetAuthenticationBox()->setChecked(c.authentication);
    Type(page->GetLoginField(), QStringLiteral("scott"));
    Type(page->GetPasswordField(), QStringLiteral("tiger"));
    if (c.noProxy) {
        page->GetNoProxy()->setChecked(true);
    } else if (!c.custom) {
        page->GetSystemProxy()->setChecked(true);
    }
    Click(page->GetContinueButton());
    EXPECT_EQ(controller.GetProxy(), c.expectedProxy);
    EXPECT_EQ(page->GetPasswordField()->text(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyChoiceTest,
    ::testing::Values(ProxyCase{"CustomWithLogin", true, false, QStringLiteral("3128"), true,
                                QStringLiteral("http://scott:tiger@127.0.0.1:3128")},
                      // A login typed but not asked for stays on the page.
                      ProxyCase{"CustomWithoutLogin", true, false, QStringLiteral("3128"), false,
                                QStringLiteral("http://127.0.0.1:3128")},
                      // A port that is no number is no port.
                      ProxyCase{"PortNotANumber", true, false, QStringLiteral("31x8"), false,
                                QStringLiteral("http://127.0.0.1")},
                      ProxyCase{"PortOutOfRange", true, false, QStringLiteral("70000"), false,
                                QStringLiteral("http://127.0.0.1")},
                      // No proxy and the system proxy send no host at all.
                      ProxyCase{"NoProxy", false, true, QStringLiteral("3128"), true, QString()},
                      ProxyCase{"SystemProxy", false, false, QStringLiteral("3128"), true, QString()}),
    [](const ::testing::TestParamInfo<ProxyCase>& info) { return std::string(info.param.name); });

TEST_F(WizardPagesTest, FailedPrerequisitesShowAsATitleWithTheirLinesAsListItems)
{
    // Another installation holds the installer's lock, and the manifest needs rights the user lacks.
    QLockFile otherInstallation(Core::Utils::CombinePaths(Platform::SystemRoots::UserLocksDir(),
                                                          Core::Constants::InstallerLockFileName));
    ASSERT_TRUE(otherInstallation.tryLock());
    TestSupport::BootstrapperManifestOptions options;
    options.adminRightsRequired = true;
    ASSERT_NO_FATAL_FAILURE(Open(options));
    Continue();
    CriticalPrerequisitePage* page = window->GetPrerequisitePage();
    ASSERT_EQ(CurrentPage(), page);
    // The check's busy animation ends with the button usable again.
    const auto animationEnded = [page] {
        return page->GetRefreshButton()->isEnabled() && !page->GetBusyBar()->isVisible();
    };
    EXPECT_TRUE(BramoInstaller::TestSupport::WaitUntil(animationEnded));
    SaveScreenshot(QStringLiteral("prerequisites"), window.get());
    EXPECT_TRUE(page->GetRefreshButton()->isEnabled());
    EXPECT_TRUE(window->GetWelcomePage()->GetContinueButton()->isEnabled());
    EXPECT_FALSE(page->GetBusyBar()->isVisible());
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());

    const QList<std::pair<QString, QString>> failures = controller.GetFailedPreRequisites();
    ASSERT_EQ(failures.size(), 2);
    QStringList titles;
    QStringList items;
    for (QTextBlock block = page->GetMessages()->document()->begin(); block.isValid(); block = block.next()) {
        (block.textList() != nullptr ? items : titles).append(block.text());
    }
    QStringList expectedTitles;
    QStringList expectedItems;
    for (const auto& [title, description] : failures) {
        expectedTitles.append(title);
        expectedItems.append(description.split(QLatin1Char('\n')));
    }
    EXPECT_EQ(titles, expectedTitles);
    EXPECT_EQ(items, expectedItems);
    EXPECT_FALSE(log.Contains(QStringLiteral("INSTALLING IS STARTED")));

    // Checked again once the other installation ended: the page stays with the one failure left, and
    // the busy bar ends.
    otherInstallation.unlock();
    // The click runs the check; its animation has only begun when the click returns.
    QTest::mouseClick(page->GetRefreshButton(), Qt::LeftButton);
    EXPECT_FALSE(page->GetRefreshButton()->isEnabled());
    EXPECT_TRUE(page->GetBusyBar()->isVisibleTo(page));
    EXPECT_TRUE(BramoInstaller::TestSupport::WaitUntil(animationEnded));
    int blocks = 0;
    for (QTextBlock block = page->GetMessages()->document()->begin(); block.isValid(); block = block.next()) {
        ++blocks;
    }
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(controller.GetFailedPreRequisites().size(), 1);
}

TEST_F(WizardPagesTest, AnUnsupportedOperatingSystemIsNamedAsTheCheckFoundIt)
{
    // A setup for Fedora alone, run on this machine, which is none.
    ASSERT_NO_FATAL_FAILURE(Open({}, [](QByteArray& manifest) {
        manifest.replace(
            R"("adminRightsRequired": false,)",
            R"j("adminRightsRequired": false, "preRequisites": {"supportedOS": {"type": "critical",
                             "supported": [{"type": "fedora", "version": "[38,)"}]}},)j");
    }));
    Continue();
    CriticalPrerequisitePage* page = window->GetPrerequisitePage();
    ASSERT_EQ(CurrentPage(), page);
    EXPECT_TRUE(BramoInstaller::TestSupport::WaitUntil(
        [page] { return page->GetRefreshButton()->isEnabled() && !page->GetBusyBar()->isVisible(); }));
    SaveScreenshot(QStringLiteral("prerequisites-operating-system"), window.get());
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());

    const Core::Utils::OperatingSystemInfo found;
    const QList<std::pair<QString, QString>> failures = controller.GetFailedPreRequisites();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().first, QStringLiteral("Unsupported operating system"));
    EXPECT_EQ(failures.first().second,
              QStringLiteral("This product does not support your operating system, %1 (version %2).")
                  .arg(found.prettyProductName, found.kernelVersion));
    EXPECT_TRUE(page->GetMessages()->toPlainText().contains(found.prettyProductName))
        << page->GetMessages()->toPlainText().toStdString();
}

TEST_F(WizardPagesTest, DuringTheInstallationEscapePausesTheStepsAndYesRollsThemBackBeforeClosing)
{
    ActionStep* running = nullptr;
    UseSteps(3, [&running](ActionStep& step) {
        running = &step;
        step.ReportBytes(1536);
    });
    ASSERT_NO_FATAL_FAILURE(Open());
    Continue();
    ProgressPage* page = window->GetProgressPage();
    ASSERT_EQ(CurrentPage(), page);
    ASSERT_NE(running, nullptr);
    SaveScreenshot(QStringLiteral("progress"), window.get());
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());
    // Two units of 2048 bytes each; two steps of 5 percent each have finished.
    EXPECT_EQ(page->GetDownloadRow()->GetValueLabel()->text(), QStringLiteral("1.5 KB"));
    EXPECT_EQ(page->GetDownloadRow()->GetTotalLabel()->text(), QStringLiteral("/4 KB"));
    EXPECT_EQ(page->GetDownloadRow()->GetBar()->value(), 37);
    EXPECT_EQ(page->GetDownloadRow()->GetTitleLabel()->text(), QStringLiteral("Downloading"));
    EXPECT_EQ(page->GetInstallationRow()->GetTotalLabel()->text(), QStringLiteral("10%"));

    ExitConfirmationDialog* dialog = window->GetExitDialog();
    PressEscape();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(log.Contains(QStringLiteral("USER PAUSED INSTALLATION")));
    Click(dialog->GetNoButton());
    EXPECT_TRUE(log.Contains(QStringLiteral("USER CONTINUED INSTALLATION")));
    EXPECT_TRUE(window->isVisible());

    Click(page->GetCancelButton());
    ASSERT_TRUE(dialog->isVisible());
    Click(dialog->GetYesButton());
    // The rollback ran to its end before the window closed.
    EXPECT_TRUE(log.Contains(QStringLiteral("ROLLING BACK IS FINISHED")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GetExitState(), 2);
}

TEST_F(WizardPagesTest, EveryPercentageShowsWholeInTheFrameItFirstAppearsIn)
{
    UseSteps(3, [](ActionStep&) {});
    ASSERT_NO_FATAL_FAILURE(Open());
    Continue();
    ProgressPage* page = window->GetProgressPage();
    ASSERT_EQ(CurrentPage(), page);
    QLabel* percentage = page->GetInstallationRow()->GetTotalLabel();
    for (const int value : {0, 10, 100, 9}) {
        // Before any event is handled: a frame drawn now has the label's width from the text before.
        Q_EMIT controller.installationProgressChanged(value);
        const QString shown = QStringLiteral("%1%").arg(value);
        ASSERT_EQ(percentage->text(), shown);
        EXPECT_GE(percentage->contentsRect().width(), percentage->fontMetrics().horizontalAdvance(shown))
            << shown.toStdString() << " is cut until the next layout";
        EXPECT_GE(percentage->height(), percentage->fontMetrics().height()) << shown.toStdString();
        SettleWindows();
        if (value == 10) {
            SaveScreenshot(QStringLiteral("progress-first-percentage"), window.get());
        }
    }
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());
}

TEST_F(WizardPagesTest, WhileAStepWithoutRollbackRunsTheSetupCannotBeLeft)
{
    UseSteps(3, [](ActionStep&) {});
    ASSERT_NO_FATAL_FAILURE(Open());
    Continue();
    ProgressPage* page = window->GetProgressPage();
    ASSERT_EQ(CurrentPage(), page);
    Q_EMIT controller.rollbackAvailabilityChanged(false);
    SettleWindows();
    EXPECT_FALSE(page->GetCancelButton()->isEnabled());
    EXPECT_FALSE(page->GetProductHeader()->GetCloseButton()->isEnabled());
    PressEscape();
    EXPECT_FALSE(window->GetExitDialog()->isVisible());
    EXPECT_FALSE(log.Contains(QStringLiteral("USER PAUSED INSTALLATION")));
    SaveScreenshot(QStringLiteral("progress-cleaning"), window.get());
}

TEST_F(WizardPagesTest, YesToTheExitQuestionDuringTheCleaningLetsTheRunFinishAndTheWindowClose)
{
    ActionStep* beforeCleaning = nullptr;
    ActionStep* cleaning = nullptr;
    // Every step succeeds at once but the package preparation and the first cleaning, which the test ends.
    HoldCleaning(cleaning, &beforeCleaning);
    ASSERT_NO_FATAL_FAILURE(Open());
    Continue();
    ProgressPage* page = window->GetProgressPage();
    ASSERT_EQ(CurrentPage(), page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return beforeCleaning != nullptr; }, 120000));

    // The package preparation ends while the user asks to leave: the pause holds nothing back any more,
    // and the cleaning starts behind the question.
    ExitConfirmationDialog* dialog = window->GetExitDialog();
    beforeCleaning->Report(Core::ReturnCode::Success);
    Click(page->GetCancelButton());
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleaning != nullptr; }, 120000));
    SettleWindows();
    EXPECT_FALSE(page->GetCancelButton()->isEnabled());
    SaveScreenshot(QStringLiteral("exit-dialog-cleaning"), window.get(), dialog);

    Click(dialog->GetYesButton());
    EXPECT_TRUE(log.Contains(QStringLiteral("USER CANCELED INSTALLATION")));
    // The cleaning cannot be undone: it ends, the run goes on to its end, and the window closes.
    cleaning->Report(Core::ReturnCode::Success);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 120000));
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> INSTALLING IS FINISHED")));
    EXPECT_EQ(window->GetExitState(), 0);
}

// SIGINT or SIGTERM (what the run flow hands to Interrupt) while the exit question holds the steps: the
// question goes, the steps roll back and the window closes with 2, as after Yes.
TEST_F(WizardPagesTest, AnInterruptWhileTheExitQuestionIsOpenRollsBackAndClosesWithTwo)
{
    UseSteps(3, [](ActionStep& step) { step.ReportBytes(1536); });
    ASSERT_NO_FATAL_FAILURE(Open());
    Continue();
    ASSERT_EQ(CurrentPage(), window->GetProgressPage());
    PressEscape();
    ASSERT_TRUE(window->GetExitDialog()->isVisible());
    ASSERT_TRUE(log.Contains(QStringLiteral("USER PAUSED INSTALLATION")));

    window->Interrupt(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 120000));
    EXPECT_FALSE(window->GetExitDialog()->isVisible());
    EXPECT_TRUE(log.Contains(QStringLiteral("ROLLING BACK IS FINISHED")));
    EXPECT_EQ(window->GetExitState(), 2);
}

// An interrupt that meets a step that cannot be undone lets the run finish, as Yes does, but the
// interrupted setup does not go on to the installer: the window closes with 2, not 0.
TEST_F(WizardPagesTest, AnInterruptDuringTheCleaningLetsTheRunFinishAndClosesWithTwo)
{
    ActionStep* cleaning = nullptr;
    HoldCleaning(cleaning);
    ASSERT_NO_FATAL_FAILURE(Open());
    Continue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleaning != nullptr; }, 120000));

    window->Interrupt(SIGINT);
    window->Interrupt(SIGTERM);
    EXPECT_TRUE(window->isVisible());
    cleaning->Report(Core::ReturnCode::Success);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 120000));
    EXPECT_TRUE(log.Contains(QStringLiteral("<Bootstrapper> INSTALLING IS FINISHED")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Signal 15 received again")));
    EXPECT_EQ(window->GetExitState(), 2);
}

TEST_F(WizardPagesTest, AnInterruptBeforeTheInstallationClosesAtOnceWithTwo)
{
    UseSteps(0, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    window->Interrupt(SIGINT);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GetExitState(), 2);
    EXPECT_FALSE(log.Contains(QStringLiteral("INSTALLING IS STARTED")));
}

TEST_F(WizardPagesTest, AllDownloadedTheDownloadRowIsCompleteAndASuccessClosesWithZero)
{
    UseSteps(0, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    ProgressPage* page = window->GetProgressPage();
    // The reported bytes reach the total exactly.
    Q_EMIT controller.downloadProgressChanged(4095);
    EXPECT_EQ(page->GetDownloadRow()->GetTitleLabel()->text(), QStringLiteral("Downloading"));
    Q_EMIT controller.downloadProgressChanged(4096);
    EXPECT_EQ(page->GetDownloadRow()->GetTitleLabel()->text(), QStringLiteral("Downloaded"));
    EXPECT_EQ(page->GetDownloadRow()->GetBar()->value(), 100);
    Continue();
    EXPECT_EQ(window->GetExitState(), 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WizardPagesTest, ADownloadTotalOfZeroShowsTheDownloadRowCompleteFromTheStart)
{
    ASSERT_NO_FATAL_FAILURE(
        Open({}, [](QByteArray& manifest) { manifest.replace("\"size\": 2048", "\"size\": 0"); }));
    ProgressWidget* row = window->GetProgressPage()->GetDownloadRow();
    EXPECT_EQ(row->GetTitleLabel()->text(), QStringLiteral("Downloaded"));
    EXPECT_EQ(row->GetBar()->value(), 100);
    EXPECT_EQ(row->GetTotalLabel()->text(), QString());
    // Bytes reported against no total change no percentage.
    Q_EMIT controller.downloadProgressChanged(10);
    EXPECT_EQ(row->GetBar()->value(), 100);
}

TEST_F(WizardPagesTest, AConnectionThatWorksAgainFromTheProxyPageStartsTheSteps)
{
    // The payloads' server answers on the loopback address; the tests run offline otherwise.
    TestSupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.AddFile(QStringLiteral("/setup/installer.tar.gz"), "payload");
    machine.Machine().Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "false");
    TestSupport::BootstrapperManifestOptions options;
    options.payloadBaseUrl = server.Url(QStringLiteral("/setup/"));
    UseSteps(0, {});
    ASSERT_NO_FATAL_FAILURE(Open(options));
    // The download step lost the connection.
    Q_EMIT controller.connectionStatusUpdated(false);
    SettleWindows();
    ASSERT_EQ(CurrentPage(), window->GetProxyPage());
    Click(window->GetConnectionDialog()->GetOkButton());
    Click(window->GetProxyPage()->GetNoProxy());
    Click(window->GetProxyPage()->GetContinueButton());
    EXPECT_TRUE(log.Contains(QStringLiteral("Connection check status: ok")));
    EXPECT_TRUE(log.Contains(QStringLiteral("INSTALLING IS FINISHED")));
    EXPECT_EQ(window->GetExitState(), 0);
    EXPECT_FALSE(window->isVisible());
}

// The server answers but has no payload: the real download step fails, and the window tells why instead of
// asking for proxy settings that would change nothing.
TEST_F(WizardPagesTest, ADownloadTheServerRefusesShowsTheErrorPageWithTheFileAndTheStatus)
{
    TestSupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    machine.Machine().Environment().Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "false");
    // Tried again as every failed download is, without the product's wait between the tries.
    Core::DownloadManager::DownloadTimings::SetRetryInterval(10);
    TestSupport::BootstrapperManifestOptions options;
    options.payloadBaseUrl = server.Url(QStringLiteral("/setup/"));
    ASSERT_NO_FATAL_FAILURE(Open(options));
    Continue();
    const bool failed = TestSupport::WaitUntil([&] { return CurrentPage() == window->GetErrorPage(); });
    Core::DownloadManager::DownloadTimings::Reset();
    ASSERT_TRUE(failed) << log.Lines().join(QLatin1Char('\n')).toStdString();
    SaveScreenshot(QStringLiteral("error-download-refused"), window.get());
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());
    EXPECT_EQ(window->GetErrorPage()->GetFailureLabel()->text(),
              QStringLiteral("Downloading the installer failed.\nThe server refused the download of "
                             "'installer.tar.gz' with the status 404."));
    EXPECT_GT(server.CountRequests("HEAD", QStringLiteral("/setup/installer.tar.gz")), 0);
    EXPECT_FALSE(log.Contains(QStringLiteral("Connection check status")));
}

struct FailedStepCase
{
    const char* name;
    int nth;
    const char* account;
    const char* shown;
};

void PrintTo(const FailedStepCase& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class FailedStepTest : public WindowFixture, public ::testing::WithParamInterface<FailedStepCase>
{
};

TEST_P(FailedStepTest, AFailedInstallationShowsTheErrorPageWithWhatFailedAndItsCloseEndsWithOne)
{
    const FailedStepCase& scenario = GetParam();
    const QString account = QString::fromUtf8(scenario.account);
    UseSteps(scenario.nth, [account](ActionStep& step) {
        if (account.isEmpty()) {
            step.Report(Core::ReturnCode::Error);
        } else {
            step.Fail(account);
        }
    });
    ASSERT_NO_FATAL_FAILURE(Open());
    Click(window->GetWelcomePage()->GetContinueButton());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return CurrentPage() == window->GetErrorPage(); }));
    SaveScreenshot(QStringLiteral("error-%1").arg(QLatin1String(scenario.name)), window.get());
    EXPECT_EQ(CutOffTexts(window.get()), QStringList());
    const QLabel* failure = window->GetErrorPage()->GetFailureLabel();
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), QString::fromUtf8(scenario.shown));
    QStringList links;
    for (const QLabel* label : window->GetErrorPage()->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("<a href="))) {
            links.append(label->text());
        }
    }
    ASSERT_EQ(links.size(), 2);
    EXPECT_TRUE(links.at(0).startsWith(
        QStringLiteral("<a href=\"https://support.bramo.example/installer\" style=\"text-decoration:none;")));
    EXPECT_TRUE(links.at(1).startsWith(QStringLiteral("<a href=\"file:///"))) << links.at(1).toStdString();
    PressEscape();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GetExitState(), 1);
}

// Where no program opens folders (no opener on the path), the log link shows the folder to copy instead.
TEST_F(WizardPagesTest, ALogFolderThatNoProgramOpensIsShownWithACopyButton)
{
    UseSteps(4, [](ActionStep& step) { step.Report(Core::ReturnCode::Error); });
    ASSERT_NO_FATAL_FAILURE(Open());
    Continue();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return CurrentPage() == window->GetErrorPage(); }));
    QTemporaryDir noPrograms;
    ASSERT_TRUE(noPrograms.isValid());
    TestSupport::ScopedEnvironment environment;
    environment.Set("PATH", noPrograms.path().toLocal8Bit());
    QLabel* logLink = nullptr;
    for (QLabel* label : window->GetErrorPage()->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("<a href=\"file:///"))) {
            logLink = label;
        }
    }
    ASSERT_NE(logLink, nullptr);
    const QString folder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();

    QTest::mouseClick(logLink, Qt::LeftButton, Qt::NoModifier, logLink->rect().center());
    SettleWindows();
    QDialog* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible()) {
            shown = dialog;
        }
    }
    ASSERT_NE(shown, nullptr) << "the click on the log link did nothing";
    SaveScreenshot(QStringLiteral("error-log-folder"), window.get(), shown);
    EXPECT_EQ(CutOffTexts(shown), QStringList());
    QStringList texts;
    for (const QLabel* label : shown->findChildren<QLabel*>()) {
        // The breaks that let a long path wrap are not part of it.
        texts << label->text().remove(QChar(0x200B));
    }
    EXPECT_TRUE(texts.contains(folder)) << texts.join(QLatin1Char('|')).toStdString();
    QPushButton* copy = nullptr;
    for (QPushButton* button : shown->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Copy")) {
            copy = button;
        }
    }
    ASSERT_NE(copy, nullptr);
    Click(copy);
    EXPECT_EQ(QApplication::clipboard()->text(), folder);
    PressEscape();
    SettleWindows();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(window->isVisible()) << "Escape in the folder's box closed the window";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedStepTest,
    ::testing::Values(
        FailedStepCase{"download", 4, "The downloaded file 'mervik.tar.gz' does not match its checksum.",
                       "Downloading the package manager Mervik failed.\nThe downloaded file 'mervik.tar.gz' "
                       "does not match its checksum."},
        FailedStepCase{"install", 9, "", "Installing the installer failed."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::Bootstrapper::UI
