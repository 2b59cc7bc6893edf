/*
 * Drives a DataPresenter over a fake installer and checks what the user interface would see: model
 * rows, page sequences, signals and log lines. The fixture fills the fake with components, builds
 * the presenter on it and lets queued events run; a test then calls the presenter or raises one of
 * the installer's signals by hand. State the presenter reads while it starts, such as the install
 * mode or failing prerequisites, has to be set before it is built. Where an update arrives through
 * the event queue, Settle must run before the result is read.
 */
#include "installer/frontend/DataPresenter.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/reader/LinkResourceReader.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ProductUIModel.h"
#include "installer/operations/InstallProgressBase.h"
#include "tests/installer/frontend/FakeInstaller.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using namespace BramoInstaller::InstallClient::UI;
using Core::InstallMode;
using Result = PreRequisiteManager::PreRequisiteResult;

namespace {

// The same number gives the same identity each time. Tests can therefore build a component anew
// and use its ObjectId as the key into the fake's sets, without keeping the object that was put
// in.
Index Component(int number)
{
    return {QStringLiteral("component%1").arg(number), Core::Version(QStringLiteral("1.0")), QString()};
}

// Delivers queued calls, and in further passes whatever those calls queue in turn. It does not
// wait for time to pass, so work that depends on a later timer is not covered.
void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// The order of the members matters. The presenter holds a plain pointer to the installer and is
// declared last, so it is destroyed first, while the installer and the log capture still exist.
class DataPresenterTest : public ::testing::Test
{
protected:
    TestSupport::LogCapture log;
    FakeInstaller installer;
    std::unique_ptr<DataPresenter> presenter;

    // The errors are kept by the log as shared state, not by the fixture. Clearing them here keeps
    // one test from finding those of another.
    void SetUp() override { Core::Log::ClearUserInterfaceErrors(); }

    // Three top-level components, the first with a required child that is not top-level.
    void MakePresenter(InstallMode mode = InstallMode::Install)
    {
        // The mode and the components are set before the presenter is built, because its
        // construction already loads the models and starts the first check from them.
        installer.installMode = mode;
        installer.activeProduct = true;
        for (int i = 0; i < 4; ++i) {
            installer.components << Component(i);
            // The first size is the installed one and grows with the number, the second is the
            // download and stays at 512 bytes. Component 2 thus gets 1024 * 3 = 3072 bytes, which
            // a test reads back as "3 KB".
            installer.componentSizes.insert(Component(i).ObjectId(), {1024 * (i + 1), 512});
        }
        // Stops one short of the four components, so component 3 is known to the product but is
        // not top-level. Row counts of 4 and 3 in the tests come from this difference.
        for (int i = 0; i < 3; ++i) {
            installer.otherTopLevel.insert(Component(i).ObjectId());
        }
        presenter = std::make_unique<DataPresenter>(&installer);
        Settle();
    }
};

} // namespace

TEST_F(DataPresenterTest, ConstructionLoadsTheModelsAndRunsTheAfterLoadingCheck)
{
    MakePresenter();
    EXPECT_EQ(presenter->CurrentProductComponents()->rowCount(), 4);
    EXPECT_EQ(presenter->CurrentProductTopLevelComponents()->rowCount(), 3);
    // Nothing is selected at the start, and with an installer present an empty selection is not a
    // valid one.
    EXPECT_EQ(presenter->SelectedComponents()->rowCount(), 0);
    EXPECT_TRUE(installer.calls.contains("CheckPrerequisites(0)"));
    EXPECT_TRUE(log.Contains("Data presenter is initialized successfully."));
    EXPECT_FALSE(presenter->ValidComponentsSelection());
    EXPECT_EQ(presenter->GeneralDeveloperForumPage(), presenter->FAQsLink());
}

TEST_F(DataPresenterTest, WithoutAnInstallerThePresenterIsInert)
{
    DataPresenter inert(nullptr);
    EXPECT_TRUE(
        log.LeveledMessages().contains("ERROR : Cannot initialize data presenter: installer is null"));
    // Without an installer there is no selection to judge and the answer is true, the opposite of
    // what a presenter with an installer says when nothing is selected.
    EXPECT_TRUE(inert.ValidComponentsSelection());
}

TEST_F(DataPresenterTest, StartupInstallGoesToWelcomeAndBackFails)
{
    MakePresenter();
    presenter->ConfigurePageSequenceFromStartup(InstallMode::Install);
    EXPECT_TRUE(log.Contains("Generated page sequence: [0,1]"));
    StepsFilterModel* steps = presenter->WizardSteps();
    // The sequence is [0,1], so one step forward reaches its last page. Going back from there is
    // refused: the call returns the failure page and logs an error, but the current step stays at
    // 1.
    EXPECT_EQ(steps->GoNext(), InstallerPage::Welcome);
    EXPECT_EQ(steps->GoBack(), InstallerPage::InstallationFail);
    EXPECT_TRUE(
        log.LeveledMessages().contains("ERROR : <GUI> Cannot go back to the installation dialog -1."));
    EXPECT_EQ(steps->GetCurrentStep(), 1);
}

TEST_F(DataPresenterTest, InstallFromTheDashboardIsRefusedWithItsLogLine)
{
    MakePresenter();
    // The repair sequence is made first so that there is something to lose. The refused install
    // must neither throw nor replace it: the log holds a single generated sequence, and its two
    // steps are still there.
    presenter->ConfigurePageSequenceFromDashboard(InstallMode::Repair);
    EXPECT_NO_THROW(presenter->ConfigurePageSequenceFromDashboard(InstallMode::Install));
    EXPECT_TRUE(log.LeveledMessages().contains("ERROR : Install mode page sequence called from dashboard!"));
    EXPECT_EQ(log.Messages().filter("Generated page sequence").size(), 1);
    EXPECT_EQ(presenter->WizardSteps()->CountAllSteps(), 2);
}

TEST_F(DataPresenterTest, WelcomeSequenceWithConsentAndNoIdeStep)
{
    MakePresenter();
    QSignalSpy recommended(presenter.get(), &DataPresenter::isRecommendedInstallationChanged);
    presenter->ConfigurePageSequenceFromWelcome(InstallMode::Install, false);
    EXPECT_TRUE(log.Contains("Generated page sequence: [1,5,6]"));
    EXPECT_TRUE(
        log.Contains("IDEs supported by package components: []. Considering IDEs on the machine, should be "
                     "shown: VisualStudio=0, VisualStudioBuildTools=0, Eclipse=0, Others=0"));
    EXPECT_TRUE(presenter->IsRecommendedInstallation());
    // Asking again with the same choice must not announce a change. The count stays at the one
    // signal from the first call, where the value went from false to true.
    presenter->ConfigurePageSequenceFromWelcome(InstallMode::Install, false);
    EXPECT_EQ(recommended.count(), 1);

    // On the maker's network the consent page is left out; an IDE of the components adds its page.
    installer.bramoNetwork = true;
    // The fake is changed between two calls on the same presenter, so the sequence has to be
    // worked out afresh each time. Page 5 drops out and pages 2 and 4 come in, giving [1,2,4,6]
    // after [1,5,6].
    installer.ides = {DataModel::IDEType::Eclipse, DataModel::IDEType::Xcode};
    presenter->ConfigurePageSequenceFromWelcome(InstallMode::Install, true);
    EXPECT_TRUE(log.Contains("Generated page sequence: [1,2,4,6]"));
    EXPECT_TRUE(log.Contains(
        "IDEs supported by package components: [Eclipse,Xcode]. Considering IDEs on the "
        "machine, should be shown: VisualStudio=0, VisualStudioBuildTools=0, Eclipse=0, Others=3"));
    EXPECT_FALSE(presenter->IsRecommendedInstallation());
}

TEST_F(DataPresenterTest, EveryModelPassesTheTesterWhileComponentsAreSelectedAndDeselected)
{
    MakePresenter();
    using Tester = QAbstractItemModelTester;
    // In this mode a model that breaks the rules of Qt's item models ends the program at the
    // moment it does so, instead of leaving a warning. The testers are attached before any change,
    // so each insertion, removal and reset below is watched.
    const auto fatal = Tester::FailureReportingMode::Fatal;
    Tester components(presenter->CurrentProductComponents(), fatal);
    Tester topLevel(presenter->CurrentProductTopLevelComponents(), fatal);
    Tester selected(presenter->SelectedComponents(), fatal);
    Tester installed(presenter->InstalledProducts(), fatal);
    Tester steps(presenter->WizardSteps(), fatal);
    QSignalSpy selectionChanged(presenter.get(), &DataPresenter::componentsSelectionChanged);
    QSignalSpy sizesChanged(presenter.get(), &DataPresenter::componentsSizesChanged);

    presenter->SelectComponentByIndexInProduct(0);
    presenter->SelectComponentByIndexInProduct(2);
    Settle();
    EXPECT_EQ(presenter->SelectedComponents()->rowCount(), 2);
    EXPECT_TRUE(presenter->ValidComponentsSelection());
    EXPECT_GE(selectionChanged.count(), 1);
    EXPECT_GE(sizesChanged.count(), 1);
    // Row 2 is component 2, whose sizes were set to 3072 and 512 bytes. The first is shown as "3
    // KB"; the second is below one kilobyte and stays in bytes.
    EXPECT_EQ(
        presenter->CurrentProductComponents()->index(2).data(ComponentsModel::InstalledSizeRole).toString(),
        "3 KB");
    EXPECT_EQ(
        presenter->CurrentProductComponents()->index(2).data(ComponentsModel::DownloadedSizeRole).toString(),
        "512 Bytes");

    ComponentUIModel* first = presenter->CurrentProductTopLevelComponents()->GetComponent(0);
    // The list may hold null entries. One is logged and passed over, and the component beside it
    // is still deselected, which takes the selection from two rows to one.
    presenter->DeselectComponents({first, nullptr});
    Settle();
    EXPECT_TRUE(log.Contains("Empty component model referred to from GUI"));
    EXPECT_EQ(presenter->SelectedComponents()->rowCount(), 1);

    // Although the product has four components, three rows appear: the one that is not top-level
    // is not listed among the selected.
    installer.SelectAllComponents(false);
    Settle();
    EXPECT_EQ(presenter->SelectedComponents()->rowCount(), 3);
    presenter->ConfigurePageSequenceFromWelcome(InstallMode::Install, true);
    // Fewer visible steps than the sequence holds make the filter add and remove rows as the
    // wizard moves on, which gives the tester on the steps something to check.
    presenter->WizardSteps()->SetMaximumVisibleSteps(2);
    presenter->WizardSteps()->GoNext();

    // A product change replaces every row while the testers watch.
    installer.components.removeLast();
    // The row count is read without letting events run, so the model has to follow the product
    // change within the signal itself.
    Q_EMIT installer.currentProductChanged();
    EXPECT_EQ(presenter->CurrentProductComponents()->rowCount(), 3);
}

TEST_F(DataPresenterTest, ThePrerequisiteChecklistRunsInOrderAndIgnoresStrayAnswers)
{
    MakePresenter();
    QSignalSpy succeeded(presenter.get(), &DataPresenter::prerequisitesCheckSucceeded);
    QSignalSpy canStart(presenter.get(), &DataPresenter::canStartInstallation);
    // A loaded product starts a checklist in which each answer starts the next sequence. The
    // presenter queues part of this, so events must run before the calls are read.
    Q_EMIT installer.LoadProductUnifiedPackagesComplete(true);
    Settle();
    // The first recorded check belongs to the construction of the presenter and is skipped with
    // mid(1). What remains is the checklist itself: 0, 1, 2 in that order.
    EXPECT_EQ(installer.calls.filter("CheckPrerequisites").mid(1),
              QStringList({"CheckPrerequisites(0)", "CheckPrerequisites(1)", "CheckPrerequisites(2)"}));
    // Success is announced once for the whole checklist, not once for each of its three sequences.
    ASSERT_EQ(succeeded.count(), 1);
    EXPECT_EQ(succeeded.at(0), QVariantList({false, false}));
    EXPECT_EQ(canStart.count(), 1);
    EXPECT_TRUE(presenter->DoPrerequisitesAllowInstallation());

    // The checklist has ended by now, so a late answer finds nothing to go on with. It is logged
    // and has no further effect.
    Q_EMIT installer.PrerequisitesChecked(DataModel::PreRequisiteSequence::BeforeInstall);
    EXPECT_TRUE(log.Contains("No active prerequisite checklist - ignoring checked sequence 2"));

    presenter->CheckPrerequisites();
    // No events run between the new checklist and this answer, so the list is still waiting for an
    // earlier sequence. An answer out of turn is logged as an error, unlike the late one above.
    Q_EMIT installer.PrerequisitesChecked(DataModel::PreRequisiteSequence::BeforeInstall);
    EXPECT_TRUE(log.LeveledMessages().contains("ERROR : Unexpected checked of prerequisite sequence 2"));
}

TEST_F(DataPresenterTest, FailedChecksListTheirResultsAsEscapedText)
{
    // Set before the presenter is built, because the first check already runs during construction.
    installer.critical = {Result(DataModel::PreRequisiteId(), QStringLiteral("<script>alert(1)</script>"),
                                 QStringLiteral("Disk & space <img src=x>"))};
    MakePresenter();
    QSignalSpy failed(presenter.get(), &DataPresenter::prerequisitesCheckFailed);
    presenter->CheckPrerequisitesBeforeInstall();
    Settle();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0), QVariantList({false, false}));
    // Only the text of the result is escaped. The paragraph and bold tags come from the presenter
    // and must stay as markup, so escaping has to happen before the parts are put together.
    EXPECT_EQ(presenter->CriticalPrerequisites(),
              QStringList({"<p><b>&lt;script&gt;alert(1)&lt;/script&gt;</b></p><p>Disk &amp; space &lt;img "
                           "src=x&gt;</p>"}));
    EXPECT_FALSE(presenter->DoPrerequisitesAllowInstallation());
}

TEST_F(DataPresenterTest, FailedChecksGiveTitleAndMessageAsTokensThatKeepOnlyCompleteLinks)
{
    installer.critical = {Result(DataModel::PreRequisiteId(), QStringLiteral("Disk <b>space</b>"),
                                 QStringLiteral("See <a href=\"https://help.example/disk\">the help page</a> "
                                                "<img src=x> now."))};
    MakePresenter();
    presenter->CheckPrerequisitesBeforeInstall();
    Settle();
    // The form in which the view gets one piece of text. A piece that is not a link still carries
    // the Url key, with an empty value, so the view can read it without asking whether it exists.
    const auto token = [](const QString& text, const QString& url = QString()) {
        return QVariant(QVariantMap{{QStringLiteral("UserText"), text}, {QStringLiteral("Url"), url}});
    };
    // Texts are split at the blanks, and other markup is left as plain characters: "<b>space</b>"
    // is one piece, and the img tag becomes the two pieces "<img" and "src=x>". Only a complete
    // link is kept whole, as "the help page" with its address.
    const QVariantList title{token(QStringLiteral("Disk")), token(QStringLiteral("<b>space</b>"))};
    const QVariantList message{
        token(QStringLiteral("See")),
        token(QStringLiteral("the help page"), QStringLiteral("https://help.example/disk")),
        token(QStringLiteral("<img")), token(QStringLiteral("src=x>")), token(QStringLiteral("now."))};
    // Three levels: the list of results, then title and message for each result, then their
    // pieces. The explicit QVariant keeps the pair as one element of the outer list instead of
    // letting its two parts become elements themselves.
    EXPECT_EQ(presenter->CriticalPrerequisiteTexts(), QVariantList{QVariant(QVariantList{title, message})});
    EXPECT_TRUE(presenter->WarningPrerequisiteTexts().isEmpty());
}

TEST_F(DataPresenterTest, EveryEngineChangeThatAltersARowsAnswersReachesTheComponentsView)
{
    MakePresenter();
    ComponentsModel* view = presenter->CurrentProductComponents();
    // The same index is used through all the rounds. That holds only while the row stays in place,
    // so these signals have to refresh it and not replace the rows.
    const QModelIndex first = view->index(0);
    const std::function<void()> changes[] = {
        [&] { Q_EMIT installer.ComponentsSelectionChanged(); },
        [&] { Q_EMIT installer.InstallationLocationChanged(); },
        [&] { Q_EMIT installer.installationCompleted(ExecutionStatus::Success); },
        [&] { Q_EMIT installer.installedProductsChanged(); },
        [&] { Q_EMIT installer.installModeChanged(); },
        [&] { Q_EMIT installer.LoadProductUnifiedPackagesComplete(true); },
        [&] { Q_EMIT installer.eclipsePathChanged(); },
        [&] { Q_EMIT installer.eclipseSourceChanged(); },
        [&] { Q_EMIT installer.xcodePathChanged(); },
        [&] { Q_EMIT installer.xcodeSourceChanged(); },
        [&] { Q_EMIT installer.selectedVisualStudioVersionsChanged(); },
        [&] { Q_EMIT installer.selectedVisualStudioBuildToolsVersionsChanged(); },
    };
    int number = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(number++);
        // The opposite of what the view shows now. Each round therefore needs a real change: a
        // signal that is not connected leaves the old answers standing and fails, whatever the
        // round before it did.
        const bool state = !first.data(ComponentsModel::IsInstalledRole).toBool();
        // Changes the fake's set without any signal, so the view cannot know of it yet. All three
        // sets go to the same state, and the checks below expect the same answer from each role.
        const auto flip = [&](QSet<QString>& set) {
            if (state) {
                set.insert(Component(0).ObjectId());
            } else {
                set.remove(Component(0).ObjectId());
            }
        };
        flip(installer.installedComponents);
        flip(installer.selectedComponents);
        flip(installer.disabledComponents);
        // Created after the sets were changed and just before the signal, so it counts only the
        // updates that this one signal causes.
        QSignalSpy changed(view, &QAbstractItemModel::dataChanged);
        change();
        Settle();
        EXPECT_EQ(first.data(ComponentsModel::IsInstalledRole).toBool(), state);
        EXPECT_EQ(first.data(ComponentsModel::IsSelectedRole).toBool(), state);
        EXPECT_EQ(first.data(ComponentsModel::IsDisabledRole).toBool(), state);
        EXPECT_GE(changed.count(), 1);
    }
}

TEST_F(DataPresenterTest, InModifyAProductLoadReportsSuccessWithoutAnyCheck)
{
    MakePresenter(InstallMode::Modify);
    // Taken after construction, which has already run a check of its own. The comparison below
    // then shows that the product load added none.
    const int checks = installer.calls.filter("CheckPrerequisites").size();
    QSignalSpy succeeded(presenter.get(), &DataPresenter::prerequisitesCheckSucceeded);
    Q_EMIT installer.LoadProductUnifiedPackagesComplete(true);
    Settle();
    EXPECT_EQ(installer.calls.filter("CheckPrerequisites").size(), checks);
    ASSERT_EQ(succeeded.count(), 1);
    // In this mode the first value is true, where the checklist of an install reports false. The
    // load also generates the page sequence, with no call from the test.
    EXPECT_EQ(succeeded.at(0), QVariantList({true, false}));
    EXPECT_TRUE(log.Contains("Generated page sequence: [11,2,8]"));
}

TEST_F(DataPresenterTest, AFailedProductLoadCompletesTheActionWithFail)
{
    MakePresenter(InstallMode::Repair);
    QSignalSpy completed(presenter.get(), &DataPresenter::installActionCompleted);
    Q_EMIT installer.LoadProductUnifiedPackagesComplete(false);
    // The completion is read without running events, so it must be raised while the failed load is
    // still being handled. The status is the third argument of the signal.
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(2).value<ExecutionStatus>(), ExecutionStatus::Fail);
}

TEST_F(DataPresenterTest, ASuccessfulInstallRemembersTheProduct)
{
    MakePresenter();
    QSignalSpy completed(presenter.get(), &DataPresenter::installActionCompleted);
    // A run that succeeded only in part counts as an install here: the product is remembered just
    // as after a full success. A null product is never the remembered one.
    Q_EMIT installer.installationCompleted(ExecutionStatus::SuccessWithFail);
    EXPECT_TRUE(log.Contains("Install action completed with status 4"));
    ASSERT_EQ(completed.count(), 1);
    EXPECT_TRUE(presenter->IsMostRecentlyInstalled(presenter->CurrentProduct()));
    EXPECT_FALSE(presenter->IsMostRecentlyInstalled(nullptr));
}

// The progress page marks the first selected component not yet installed as being worked on, and the
// ones the engine has installed since the run began as done.
TEST_F(DataPresenterTest, EachStartedOperationMarksTheComponentsTheRunHasInstalledSoFar)
{
    MakePresenter();
    installer.SelectAllComponents(false);
    Settle();
    QAbstractItemModel* list = presenter->SelectedComponents();
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(list->rowCount(), 3);
    // Draws the list as one character for each row: "+" for installed, ">" for being worked on,
    // "." for waiting. Installed is asked first and so wins if a row should answer yes to both.
    const auto rows = [list] {
        QString text;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QModelIndex index = list->index(row, 0);
            text += index.data(ComponentsModel::IsInstalledRole).toBool()        ? QLatin1Char('+')
                    : index.data(ComponentsModel::IsBeingInstalledRole).toBool() ? QLatin1Char('>')
                                                                                 : QLatin1Char('.');
        }
        return text;
    };
    // Stands for the start of any step of the run. The step does not say which component it
    // belongs to, so the marks have to be worked out from what is installed at that moment.
    const auto start = [this] {
        Q_EMIT installer.installOperationStarted(
            std::make_shared<InstallProgressBase>(QStringLiteral("Step")), false);
    };
    // The run's order begins with component 3, which has no row in the list. Announcing the order
    // marks nothing yet; the first mark comes with the first started operation.
    Q_EMIT installer.ReadyToStartInstallation(
        {Component(3).ObjectId(), Component(0).ObjectId(), Component(1).ObjectId(), Component(2).ObjectId()});
    EXPECT_EQ(rows(), "...");

    start();
    // Component 3 is first in the run but is not shown, so the mark goes to component 0, the first
    // row still to be installed.
    EXPECT_EQ(rows(), ">..");
    QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
    // After components 3 and 0 are in, the next start has to move the mark: the first row turns to
    // "+", the second to ">", and the third still waits, which reads "+>.".
    installer.installedComponents.insert(Component(3).ObjectId());
    installer.installedComponents.insert(Component(0).ObjectId());
    start();
    EXPECT_EQ(rows(), "+>.");
    ASSERT_FALSE(changed.isEmpty());
    // The changed roles are the third argument of dataChanged. A view may refresh only the roles
    // named there, so leaving this one out would keep the old mark on the screen.
    EXPECT_TRUE(changed.last().at(2).value<QList<int>>().contains(ComponentsModel::IsBeingInstalledRole));
    installer.installedComponents.insert(Component(1).ObjectId());
    installer.installedComponents.insert(Component(2).ObjectId());
    // The run's last start, "Process completed.", finds every component installed.
    start();
    EXPECT_EQ(rows(), "+++");
}

TEST_F(DataPresenterTest, DownloadProgressTexts)
{
    MakePresenter();
    QSignalSpy progress(presenter.get(), &DataPresenter::downloadProgressChanged);
    // With a total of zero there is nothing to divide by, and the progress has to be 0.
    Q_EMIT installer.DownloadProgress(0, 0, 0);
    Q_EMIT installer.DownloadProgress(1024, 1024, 300);
    Q_EMIT installer.DownloadProgress(1, 3, 2048);
    ASSERT_EQ(progress.count(), 3);
    EXPECT_EQ(progress.at(0).at(3).toDouble(), 0.0);
    // The download is complete at 1024 of 1024 bytes, so the speed text is empty although a speed
    // of 300 was reported.
    EXPECT_EQ(progress.at(1), QVariantList({"1 KB", "1 KB", "", 100.0}));
    // One of three bytes is 33.3 percent and is reported as 33, a whole number. The speed of 2048
    // is shown as "2 KB".
    EXPECT_EQ(progress.at(2), QVariantList({"1 Bytes", "3 Bytes", "2 KB", 33.0}));
}

// A retried download is told from the retry until bytes arrive again, or until the run gives the file up
// or ends.
TEST_F(DataPresenterTest, ADownloadCountsAsRetryingUntilItGoesOnOrTheRunGivesItUp)
{
    MakePresenter();
    QSignalSpy changed(presenter.get(), &DataPresenter::downloadRetryingChanged);
    // Sets the mark of 100 bytes that the retry is measured against. Only more than that counts as
    // going on, so the repeated 100 keeps the retrying state and 150 ends it.
    Q_EMIT installer.DownloadProgress(100, 1000, 10);
    Q_EMIT installer.DownloadRetrying();
    EXPECT_TRUE(presenter->IsDownloadRetrying());
    // The retried list reports again what it had before: not yet under way.
    Q_EMIT installer.DownloadProgress(100, 1000, 0);
    EXPECT_TRUE(presenter->IsDownloadRetrying());
    Q_EMIT installer.DownloadProgress(150, 1000, 50);
    EXPECT_FALSE(presenter->IsDownloadRetrying());
    // One change when the retry began and one when it ended. The repeated report in between
    // changed nothing and must not be announced.
    EXPECT_EQ(changed.count(), 2);

    // Both ways of giving up are tried in turn, each after a new retry, because the first one has
    // already ended the state.
    for (const auto& giveUp : std::initializer_list<std::function<void()>>{
             [this] { Q_EMIT installer.PayloadDownloadFailed(QStringLiteral("https://host/file")); },
             [this] {
                 Q_EMIT installer.installationCompleted(ExecutionStatus::Fail);
             }}) {
        Q_EMIT installer.DownloadRetrying();
        ASSERT_TRUE(presenter->IsDownloadRetrying());
        giveUp();
        EXPECT_FALSE(presenter->IsDownloadRetrying());
    }
}

TEST_F(DataPresenterTest, ACustomProxyIsHandedOnAndItsSecretsForgotten)
{
    MakePresenter();
    presenter->SetProxyMode(ProxyConfiguration::CustomProxy);
    presenter->SetProxyServer(QStringLiteral("127.0.0.1"));
    presenter->SetProxyPort(3128);
    presenter->SetProxyLogin(QStringLiteral("user"));
    presenter->SetProxyPassword(QStringLiteral("secret"));
    // Hands over what the setters have collected and then forgets the login and password. The
    // setters must all have run before this call, and the two values have to be entered again for
    // another one.
    presenter->SetProxyFromUI();
    EXPECT_TRUE(presenter->GetProxyLogin().isEmpty());
    EXPECT_TRUE(presenter->GetProxyPassword().isEmpty());
    EXPECT_EQ(installer.proxy.GetServer(), "127.0.0.1");
    EXPECT_EQ(installer.proxy.GetPort(), 3128);
    EXPECT_TRUE(log.Contains("Setting custom proxy. Server=127.0.0.1 Port=3128"));
    // The log line names the server and the port; the password must not appear in any message.
    EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(DataPresenterTest, PathsFromTheWizardArriveAsLocalPaths)
{
    MakePresenter();
    // The wizard may give a file URL or a plain path, and both have to reach the installer as a
    // plain path. A URL is also decoded, so "studio%20new" arrives as "studio new".
    presenter->SetEclipsePath(QStringLiteral("file:///opt/eclipse"));
    presenter->SetEclipsePath(QStringLiteral("/usr/lib/eclipse"));
    presenter->SetInstallationLocation(QStringLiteral("file:///opt/studio%20new"));
    EXPECT_TRUE(installer.calls.contains("SetEclipsePath(/opt/eclipse)"));
    EXPECT_TRUE(installer.calls.contains("SetEclipsePath(/usr/lib/eclipse)"));
    EXPECT_TRUE(installer.calls.contains("SetInstallationLocation(/opt/studio new)"));
}

TEST_F(DataPresenterTest, GetStartedLinkFallsBackToTheLocalFileWhenTheRemoteOneCannotBeReached)
{
    MakePresenter();
    // The remote address is on the machine itself, so the failed connection needs no outside
    // network. The local name starts with [InstallDir], which has to be replaced before the link
    // can be used.
    const auto link = TestSupport::ReadJsonText(
        R"({"id": "gettingstarted", "title": "Start", "url": "https://127.0.0.1:1/start",
            "fileName": "[InstallDir]/start.html"})",
        &DataModel::DeserializeLinkResource);
    // Built directly and not taken from the fake, so that it can carry the link. Its location,
    // /opt/studio, is what [InstallDir] becomes in the expected local link.
    ProductUIModel product(Component(9), QStringLiteral("Studio"), QStringLiteral("5"), QString(), 100,
                           QString(), QStringLiteral("/opt/studio"), QString(), {link}, {}, nullptr);
    EXPECT_TRUE(presenter->HasInfoLink(&product));
    EXPECT_EQ(presenter->GetInfoLink(&product), QUrl::fromLocalFile("/opt/studio/start.html"));
    EXPECT_TRUE(log.Contains("Connection to 'https://127.0.0.1:1/start' cannot be established."));
    EXPECT_TRUE(
        log.Contains("Local link 'file:///opt/studio/start.html' is valid. Returning the local link."));
    // A null product gives an empty link and no claim to have one, so a view may ask before a
    // product is set.
    EXPECT_TRUE(presenter->GetInfoLink(nullptr).isEmpty());
    EXPECT_FALSE(presenter->HasInfoLink(nullptr));
}
