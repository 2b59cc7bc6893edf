// The dashboard of installed products over the stand-in engine: the cards, their version selector and
// update view, and each action of a card reaching the engine through the facade, with the confirmation
// that removal and repair ask for.

#include "tests/installer/gui/KeyboardReach.h"
#include "tests/installer/gui/WizardRun.h"
#include "tests/installer/gui/WizardScenario.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/ScopedEnvironment.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;
using InstallClient::Index;
using InstallClient::ProductUIModel;

// Builds the model of one installed product. The index of id, version and language identifies it,
// so two versions of one product differ in their index while they share name and location.
std::shared_ptr<ProductUIModel> InstalledProduct(const QString& id, const QString& name,
                                                 const QString& version, const QString& description)
{
    return std::make_shared<ProductUIModel>(
        Index{id, Core::Version(version), QStringLiteral("en-us")}, name, version, QString(), 100,
        description, QStringLiteral("/opt/bramo/") + id, name, QList<DataModel::LinkResource>(),
        QList<std::shared_ptr<InstallClient::ComponentUIModel>>(), nullptr);
}

// Two versions of the studio, and a runtime for which an update is known.
void TwoProducts(FakeInstaller& engine)
{
    auto older = InstalledProduct(QStringLiteral("studio"), QStringLiteral("Studio"), QStringLiteral("5.0"),
                                  QStringLiteral("The studio's compilers, debuggers and libraries."));
    auto newer = InstalledProduct(QStringLiteral("studio"), QStringLiteral("Studio"), QStringLiteral("5.1"),
                                  QStringLiteral("The studio's compilers, debuggers and libraries."));
    // Both versions carry the flag, so whichever of them the card shows, it knows that there is
    // another to choose.
    older->SetMultipleVersionsInstalled(true);
    newer->SetMultipleVersionsInstalled(true);
    auto runtime =
        InstalledProduct(QStringLiteral("runtime"), QStringLiteral("Runtime Libraries"),
                         QStringLiteral("2.0"), QStringLiteral("The libraries programs need to run."));
    // Three models make only two cards, since the two studio versions share one. Tests that count
    // rows rely on this.
    engine.installedProducts = {older, newer, runtime};
    // The update is keyed by the installed version's index, 2.0, while its display names the new
    // version, 2.1. The studio gets no entry and therefore no update button.
    engine.updates.insert(
        runtime->GetIndex(),
        ReadJsonText(QStringLiteral(R"({"localized": [{"language": "en-us", "title": "Runtime Libraries",
            "version": "2.1", "description": "Faster start-up."}]})"),
                     &DataModel::DeserializeDisplay));
}

// On the dashboard, the runtime's update view and its install button, which downloads the update.
bool InstallRuntimeUpdate(QQuickWindow& window, FakeInstaller& engine)
{
    // Returns false at the first step that does not come about, so a caller can assert on the
    // whole path at once.
    if (!WaitForDashboard(window)) {
        return false;
    }
    QQuickItem* runtime = Card(window, QStringLiteral("Runtime Libraries"));
    // The buttons carry the card's row in their object name. Asking the card for its row keeps the
    // test independent of the order in which products are listed.
    QQuickItem* update =
        runtime ? FindItem(window, QStringLiteral("updateButton%1").arg(RowOf(*runtime))) : nullptr;
    if (!update || !WaitUntil([&] { return update->isVisible(); })) {
        return false;
    }
    ClickItem(window, *update);
    // The install button belongs to the update view, so it has to become visible after the click
    // before it can be pressed.
    QQuickItem* install = FindItem(window, QStringLiteral("installUpdateButton%1").arg(RowOf(*runtime)));
    if (!install || !WaitUntil([&] { return install->isVisible(); })) {
        return false;
    }
    // The engine runs the product it makes active for the update in the update mode.
    engine.installMode = Core::InstallMode::Update;
    // The mode must be set before this click, because the click is what sets the update going.
    ClickItem(window, *install);
    return true;
}

// Reads the entries from the button's model, which works without opening the menu. A row without
// such a button gives an empty list, so a comparison fails instead of crashing.
QStringList ActionTexts(QQuickWindow& window, int row)
{
    QStringList texts;
    QQuickItem* actions = FindItem(window, QStringLiteral("actionsButton%1").arg(row));
    for (const QVariant& entry : actions ? actions->property("model").toList() : QVariantList()) {
        texts << entry.toMap().value(QStringLiteral("text")).toString();
    }
    return texts;
}

// Follows one run from the first look at the cards, over changing the studio's version, to the
// runtime's update view and back. The runtime has one version and an update, the studio two
// versions and none, so each card is the counterexample for the other.
TEST(DashboardTest, TheCardsShowTheProductsWithAVersionSelectorAndTheUpdateOnOffer)
{
    const WizardOutcome outcome =
        RunWizard({}, TwoProducts, [&](WizardExecutor& executor, QQuickWindow& window) {
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForDashboard(window));
            // The result is not checked here; the lookups and the assertion that follow do so and
            // give the two pointers used in the rest of the test.
            WaitUntil([&] {
                return Card(window, QStringLiteral("Studio")) &&
                       Card(window, QStringLiteral("Runtime Libraries"));
            });
            QQuickItem* studio = Card(window, QStringLiteral("Studio"));
            QQuickItem* runtime = Card(window, QStringLiteral("Runtime Libraries"));
            ASSERT_TRUE(studio && runtime);
            EXPECT_TRUE(executor.Engine()->calls.contains(QStringLiteral("StartProductUpdateCheck")));

            // Two versions of the studio: a selector, which shows the chosen one.
            QQuickItem* selector = FindItem(window, QStringLiteral("versionSelector%1").arg(RowOf(*studio)));
            ASSERT_NE(selector, nullptr);
            EXPECT_TRUE(selector->isVisible());
            // The versions are listed in the order in which the engine gives the products, 5.0 and
            // then 5.1. The index arithmetic below depends on it.
            EXPECT_EQ(selector->property("model").toStringList(), (QStringList{"5.0", "5.1"}));
            QQuickItem* runtimeSelector =
                FindItem(window, QStringLiteral("versionSelector%1").arg(RowOf(*runtime)));
            // With a single version there is nothing to choose, so the selector exists but stays
            // hidden.
            EXPECT_FALSE(runtimeSelector->isVisible());

            // The update arrives with the check's answer: the runtime's card offers it in green.
            QQuickItem* update = FindItem(window, QStringLiteral("updateButton%1").arg(RowOf(*runtime)));
            ASSERT_NE(update, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return update->isVisible(); }));
            EXPECT_EQ(runtime->property("border").value<QObject*>()->property("color").value<QColor>(),
                      QColor(QStringLiteral("#3CB371")));
            // The studio's button is found and hidden. This is checked after the runtime's button
            // has appeared, when the answer of the update check is known to have arrived.
            EXPECT_FALSE(FindItem(window, QStringLiteral("updateButton%1").arg(RowOf(*studio)))->isVisible());
            SaveScreenshot(window, QStringLiteral("dashboard-products"));

            // Choosing the other version refreshes the card from the model.
            const QString shown = selector->property("currentIndex").toInt() == 0 ? "5.0" : "5.1";
            // The test does not assume which version is shown first; it takes the other one. If
            // 5.0 is shown, index 0, it chooses index 1, and the other way round.
            const int other = shown == QLatin1String("5.0") ? 1 : 0;
            ClickItem(window, *selector);
            // The argument is passed as a QVariant, because that is the parameter type an untyped
            // QML function has when called from C++.
            QMetaObject::invokeMethod(selector, "choose", Q_ARG(QVariant, other));
            // The card is looked up again because a refresh from the model may have built a new
            // one, which would leave the earlier pointer behind.
            QQuickItem* refreshed = Card(window, QStringLiteral("Studio"));
            ASSERT_NE(refreshed, nullptr);
            QQuickItem* refreshedSelector =
                FindItem(window, QStringLiteral("versionSelector%1").arg(RowOf(*refreshed)));
            EXPECT_TRUE(
                WaitUntil([&] { return refreshedSelector->property("currentIndex").toInt() == other; }));

            // The update view, and back.
            ClickItem(window, *update);
            QQuickItem* install =
                FindItem(window, QStringLiteral("installUpdateButton%1").arg(RowOf(*runtime)));
            ASSERT_TRUE(WaitUntil([&] { return install->isVisible(); }));
            SaveScreenshot(window, QStringLiteral("dashboard-update-view"));
            ClickItem(window, *FindItem(window, QStringLiteral("cancelUpdateButton%1").arg(RowOf(*runtime))));
            // Both conditions must hold at the same moment: the update button is back and the
            // update view's button is gone.
            EXPECT_TRUE(WaitUntil([&] { return update->isVisible() && !install->isVisible(); }));
        });
    ExpectNoQmlWarnings(outcome);
}

// Runs the wizard once for each menu entry on the runtime's card. An entry with a confirmation
// text must wait for that button; the others go straight to the engine.
TEST(DashboardTest, EachActionOfACardReachesTheEngineAndRemovalAndRepairAskFirst)
{
    struct Case
    {
        // The entry text serves both to pick the action in the menu and to name the case in a
        // failure.
        const char* entry;
        // The number the facade is expected to pass to the engine along with the product, as it
        // appears in the recorded call.
        int mode;
        const char* confirmation; // the confirm button's text, or none
    };
    const Case cases[] = {{"Add/Remove components", 2, nullptr},
                          {"Download a customized offline package", 5, nullptr},
                          {"Repair", 3, "Repair"},
                          {"Uninstall", 4, "Remove"}};
    for (const Case& action : cases) {
        SCOPED_TRACE(action.entry);
        // A new engine comes with each run, so calls recorded for one entry cannot satisfy the
        // checks of the next.
        FakeInstaller* engine = nullptr;
        const WizardOutcome outcome =
            RunWizard({}, TwoProducts, [&](WizardExecutor& executor, QQuickWindow& window) {
                engine = executor.Engine();
                CloseAtEnd closer{window};
                ASSERT_TRUE(ChooseActionOnDashboard(window, QStringLiteral("Runtime Libraries"),
                                                    QString::fromLatin1(action.entry)));
                if (action.confirmation) {
                    ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "ActionConfirmationPopup"); }));
                    SaveScreenshot(window, QStringLiteral("dashboard-confirm-%1").arg(action.mode));
                    // Nothing starts before the confirmation.
                    EXPECT_TRUE(engine->calls.filter(QStringLiteral("SetActiveProductByModel")).isEmpty());
                    // The button's text is compared as well, since it differs from the menu entry:
                    // "Uninstall" is confirmed with "Remove", "Repair" with "Repair".
                    QQuickItem* confirm = FindItem(window, QStringLiteral("actionConfirmButton"));
                    ASSERT_NE(confirm, nullptr);
                    EXPECT_EQ(confirm->property("text").toString(), QString::fromLatin1(action.confirmation));
                    ClickItem(window, *confirm);
                }
                // For Repair this gives "SetActiveProductByModel(Runtime Libraries,3)". The whole
                // string has to match, so a wrong product or a wrong mode fails.
                const QString expected =
                    QStringLiteral("SetActiveProductByModel(Runtime Libraries,%1)").arg(action.mode);
                ASSERT_TRUE(WaitUntil([&] { return engine->calls.contains(expected); }))
                    << engine->calls.join(' ').toStdString();
                // Making the product active is only half of the action; its packages must be
                // loaded too.
                EXPECT_TRUE(WaitUntil(
                    [&] { return engine->calls.contains(QStringLiteral("LoadProductUnifiedPackages")); }));
            });
        ExpectNoQmlWarnings(outcome);
    }
}

// The offline package's components page asks which components and where: nothing is downloaded before its
// Download button, neither while the page shows nor after going back.
TEST(DashboardTest, TheOfflinePackageIsDownloadedOnlyOnceItsDownloadButtonIsPressed)
{
    const QString entry = QStringLiteral("Download a customized offline package");
    const QString start = QStringLiteral("StartInstallation");
    const WizardOutcome outcome =
        RunWizard({}, TwoProducts, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            // The product the card makes active, with its components chosen, in the download mode.
            HeldRun(*engine);
            // Set after HeldRun, so that the download mode is the one in force when the page
            // opens.
            engine->installMode = Core::InstallMode::Download;
            // The steps are joined by short-circuiting, so the button is looked for only once the
            // page is there. The same path is used twice, before and after going back.
            const auto reachComponents = [&] {
                return ChooseActionOnDashboard(window, QStringLiteral("Runtime Libraries"), entry) &&
                       WaitForContent(window, QStringLiteral("CustomizeComponents.qml")) && WaitUntil([&] {
                           return FindItem(window, QStringLiteral("downloadButton")) != nullptr;
                       });
            };
            ASSERT_TRUE(reachComponents()) << Calls(engine).toStdString();
            SaveScreenshot(window, QStringLiteral("dashboard-offline-package-components"));
            EXPECT_FALSE(engine->calls.contains(start)) << Calls(engine).toStdString();
            // The check that would precede a start must not have run either, so the page has not
            // even begun to prepare the download.
            EXPECT_FALSE(engine->calls.contains(QStringLiteral("CheckPrerequisites(2)")))
                << Calls(engine).toStdString();

            ClickItem(window, *FindItem(window, QStringLiteral("backButton")));
            ASSERT_TRUE(WaitForDashboard(window));
            // Going back must not count as consent: the recorded calls are still without a start.
            EXPECT_FALSE(engine->calls.contains(start)) << Calls(engine).toStdString();

            // Enters the page a second time, which shows that leaving it did not use up the
            // action.
            ASSERT_TRUE(reachComponents()) << Calls(engine).toStdString();
            QQuickItem* download = FindItem(window, QStringLiteral("downloadButton"));
            // The button exists before it can be used, and a click on a disabled button would do
            // nothing.
            ASSERT_TRUE(WaitUntil([&] { return download->isEnabled(); }));
            ClickItem(window, *download);
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProgressOverview.qml")));
            // The count covers the whole run, both visits to the page included, so a start left
            // over from the first visit would make it 2.
            EXPECT_EQ(engine->calls.count(start), 1) << Calls(engine).toStdString();
            SaveScreenshot(window, QStringLiteral("dashboard-offline-package-downloading"));
        });
    ExpectNoQmlWarnings(outcome);
}

// The counterpart to the confirmed actions: the question is answered with Cancel, and the engine
// must not hear of the product at all.
TEST(DashboardTest, CancellingTheRemovalConfirmationStartsNothing)
{
    FakeInstaller* engine = nullptr;
    const WizardOutcome outcome =
        RunWizard({}, TwoProducts, [&](WizardExecutor& executor, QQuickWindow& window) {
            engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(
                ChooseActionOnDashboard(window, QStringLiteral("Studio"), QStringLiteral("Uninstall")));
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "ActionConfirmationPopup"); }));
            QQuickItem* cancel = FindItem(window, QStringLiteral("actionCancelButton"));
            ASSERT_NE(cancel, nullptr);
            ClickItem(window, *cancel);
            EXPECT_TRUE(WaitUntil([&] { return !PopupVisible(window, "ActionConfirmationPopup"); }));
            // That nothing happens cannot be waited for, so the event loop gets 200 ms in which a
            // wrongly started action could show itself.
            QTest::qWait(200);
            EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/ProductsOverview.qml"));
        });
    ExpectNoQmlWarnings(outcome);
    // The pointer is set in the script, so it is still null if the script was never reached.
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->calls.filter(QStringLiteral("SetActiveProductByModel")).isEmpty());
}

// Return presses whatever holds the focus. With the focus on Cancel, a hasty Return closes the
// question and the product stays, whether the user came by mouse or by keyboard.
TEST(DashboardTest, TheUninstallQuestionHoldsTheFocusOnCancelSoEnterRemovesNothing)
{
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "mouse");
        FakeInstaller* engine = nullptr;
        const WizardOutcome outcome =
            RunWizard({}, TwoProducts, [&](WizardExecutor& executor, QQuickWindow& window) {
                engine = executor.Engine();
                CloseAtEnd closer{window};
                ASSERT_TRUE(WaitForDashboard(window));
                // Set before the question opens, so that the popup is shown under the way of
                // control being tested.
                window.setProperty("keyboardControl", keyboard);
                ASSERT_TRUE(
                    ChooseActionOnDashboard(window, QStringLiteral("Studio"), QStringLiteral("Uninstall")));
                ASSERT_TRUE(
                    WaitUntil([&] { return PopupVisible(window, "ActionConfirmationPopup"); }, 10000));
                QQuickItem* cancel = FindItem(window, QStringLiteral("actionCancelButton"));
                ASSERT_NE(cancel, nullptr);
                // The focus has to have arrived before the key is sent, or Return would go to
                // another item and the test would prove nothing.
                EXPECT_TRUE(WaitUntil([&] { return cancel->hasActiveFocus(); }, 10000));
                SaveScreenshot(window, QStringLiteral("dashboard-uninstall-focus-%1").arg(keyboard ? 1 : 0));
                PressKey(window, Qt::Key_Return);
                EXPECT_TRUE(
                    WaitUntil([&] { return !PopupVisible(window, "ActionConfirmationPopup"); }, 10000));
            });
        ExpectNoQmlWarnings(outcome);
        ASSERT_NE(engine, nullptr);
        // The popup closes for a confirmation as well as for a cancel, so only the absence of this
        // call tells that Return chose Cancel.
        EXPECT_TRUE(engine->calls.filter(QStringLiteral("SetActiveProductByModel")).isEmpty())
            << engine->calls.join(' ').toStdString();
    }
}

// Tabs through the dashboard and checks the names of the items that take the focus, both that the
// copy icons are among them and that the cards come in order.
TEST(DashboardTest, TheCopyIconsAreInTheTabOrderAndTheCardsFollowTheReadingOrder)
{
    const WizardOutcome outcome = RunWizard({}, TwoProducts, [&](WizardExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForDashboard(window));
        // A first round from wherever the focus starts, then a whole round as the user goes round again.
        TabOrder(window, 12);
        // The first round moves the focus to a known stretch of the cycle, so the round recorded
        // here is compared without regard to where the focus began.
        const QStringList order = TabOrder(window, 12);
        // Two rows, because the studio's versions share one card.
        for (int row = 0; row < 2; ++row) {
            EXPECT_TRUE(order.contains(QStringLiteral("copyLocation%1").arg(row)))
                << order.join(' ').toStdString();
        }
        // The first card's controls come before the second card's.
        const qsizetype first = order.indexOf(QStringLiteral("copyLocation0"));
        const qsizetype second = order.indexOf(QStringLiteral("copyLocation1"));
        // An absent name would have the index -1 and could pass as coming first, so the loop above
        // has to establish that both are present.
        EXPECT_LT(first, second) << order.join(' ').toStdString();
        // Goes back to the first icon by Tab alone, within 20 presses, so the screenshot shows the
        // focus as a keyboard user sees it.
        ASSERT_TRUE(FocusByTab(window, QStringLiteral("copyLocation0"), 20));
        SaveScreenshot(window, QStringLiteral("dashboard-copy-focused"));
    });
    ExpectNoQmlWarnings(outcome);
}

// Operates the menu without the mouse: Tab to the button, Space to open, arrows to move and Return
// to choose. The highlight goes 0, 2, 1 and back to 2, which is the entry chosen at the end.
TEST(DashboardTest, TheModifyMenuFollowsTheArrowKeysAndReturnChoosesTheHighlightedEntry)
{
    FakeInstaller* engine = nullptr;
    const WizardOutcome outcome =
        RunWizard({}, TwoProducts, [&](WizardExecutor& executor, QQuickWindow& window) {
            engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForDashboard(window));
            QQuickItem* card = Card(window, QStringLiteral("Studio"));
            ASSERT_NE(card, nullptr);
            QQuickItem* actions = FindItem(window, QStringLiteral("actionsButton%1").arg(RowOf(*card)));
            ASSERT_NE(actions, nullptr);
            // Uses the button's own object name, which contains the row, so the test works
            // wherever the studio's card stands.
            ASSERT_TRUE(FocusByTab(window, actions->objectName(), 24));
            PressKey(window, Qt::Key_Space);
            ASSERT_TRUE(WaitUntil([&] { return actions->property("opened").toBool(); }, 2000));
            // Reads the property anew at each call, so the checks see the highlight after the
            // latest key.
            const auto highlighted = [&] {
                return actions->property("highlighted").toInt();
            };
            EXPECT_EQ(highlighted(), 0);
            // Two steps down, so that the step up which follows lands on an entry between the
            // first and the last one reached.
            PressKey(window, Qt::Key_Down);
            PressKey(window, Qt::Key_Down);
            EXPECT_EQ(highlighted(), 2);
            PressKey(window, Qt::Key_Up);
            EXPECT_EQ(highlighted(), 1);
            PressKey(window, Qt::Key_Down);
            // Closing is a likely side effect of an arrow key that reaches the button instead of
            // the list, so the menu is checked to be still open.
            EXPECT_TRUE(actions->property("opened").toBool()) << "an arrow key closed the menu";
            SaveScreenshot(window, QStringLiteral("dashboard-menu-arrows"));
            // The third entry is Repair, which asks first.
            ASSERT_EQ(ActionTexts(window, RowOf(*card)).value(2), QStringLiteral("Repair"));
            // The text at index 2 was compared just before, so the question that opens can be tied
            // to the highlighted entry and not to some other one.
            PressKey(window, Qt::Key_Return);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "ActionConfirmationPopup"); }, 10000));
            QQuickItem* confirm = FindItem(window, QStringLiteral("actionConfirmButton"));
            ASSERT_NE(confirm, nullptr);
            EXPECT_EQ(confirm->property("text").toString(), QStringLiteral("Repair"));
            // Leaves the question without confirming it, so the repair does not start before the
            // window closes.
            PressKey(window, Qt::Key_Escape);
        });
    ExpectNoQmlWarnings(outcome);
}

// Opens the menu of each card in an 800 pixel wide window and measures every entry in it. Both
// cards are tried because the menu's place depends on where its button stands.
TEST(DashboardTest, AtTheMinimumWidthTheModifyMenuStaysWithinTheWindow)
{
    const WizardOutcome outcome = RunWizard({}, TwoProducts, [&](WizardExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForDashboard(window));
        window.resize(800, 720);
        // The window system carries out a resize later, so the test waits for the new width before
        // measuring.
        ASSERT_TRUE(WaitUntil([&] { return window.width() == 800; }));
        for (const QString& product : {QStringLiteral("Studio"), QStringLiteral("Runtime Libraries")}) {
            SCOPED_TRACE(product.toStdString());
            QQuickItem* card = Card(window, product);
            ASSERT_NE(card, nullptr);
            QQuickItem* actions = FindItem(window, QStringLiteral("actionsButton%1").arg(RowOf(*card)));
            ASSERT_NE(actions, nullptr);
            ClickItem(window, *actions);
            ASSERT_TRUE(WaitUntil([&] { return actions->property("opened").toBool(); }, 2000));
            ASSERT_TRUE(WaitUntil([&] { return window.isExposed(); }));
            SaveScreenshot(window, QStringLiteral("dashboard-menu-800-%1").arg(RowOf(*card)));
            // The texts come from the model, so an entry added to the menu is measured without a
            // change here.
            for (const QString& text : ActionTexts(window, RowOf(*card))) {
                QQuickItem* entry = FindItemWithText(window, text);
                ASSERT_NE(entry, nullptr) << text.toStdString();
                // The entry's row, as wide as the list, stays clear of the window's frame.
                const int margin = 10;
                // The text item may be much narrower than its row, so a text inside the window
                // does not prove that the row is. The parent is measured instead.
                QQuickItem* row = entry->parentItem();
                // Scene coordinates start at the top left corner of the window's content, so they
                // can be compared with the window's width and height.
                const QRectF shown = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
                EXPECT_GE(shown.left(), margin) << text.toStdString();
                // At a width of 800 the right edge may reach 790 at most, and the left edge must
                // be at 10 or more.
                EXPECT_LE(shown.right(), window.width() - margin) << text.toStdString();
                EXPECT_GE(shown.top(), margin) << text.toStdString();
                EXPECT_LE(shown.bottom(), window.height() - margin) << text.toStdString();
            }
            // Both menus have entries with the same texts, such as "Repair". One is closed before
            // the next opens, so that only one open list is there to be measured.
            PressKey(window, Qt::Key_Escape);
            ASSERT_TRUE(WaitUntil([&] { return !actions->property("opened").toBool(); }, 2000));
        }
    });
    ExpectNoQmlWarnings(outcome);
}

// Without a connection an offline package cannot be fetched, so its entry is left out and the
// other three keep their order.
TEST(DashboardTest, OfflineTheActionListHasNoDownloadEntry)
{
    // Declared outside the run, so the variable is in place before the wizard starts and until it
    // has ended.
    ScopedEnvironment environment;
    environment.Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
    const WizardOutcome outcome = RunWizard({}, TwoProducts, [&](WizardExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForDashboard(window));
        EXPECT_EQ(ActionTexts(window, 0), (QStringList{"Add/Remove components", "Repair", "Uninstall"}));
    });
    ExpectNoQmlWarnings(outcome);
}

// Starts the update's download from the update view and follows it to the footer made for it,
// whose Cancel button has to stop this download and not an ordinary installation.
TEST(DashboardTest, TheUpdateViewsInstallButtonDownloadsTheUpdateAndItsFooterCancels)
{
    // Created before the run, since the message about the lock is written while the wizard is
    // running and read only after it.
    LogCapture log;
    FakeInstaller* engine = nullptr;
    const WizardOutcome outcome = RunWizard(
        {},
        [](FakeInstaller& engine) {
            // Called first, so that the completion set below is added to a finished set of
            // products.
            TwoProducts(engine);
            // The download stays running until cancelled.
            engine.completion = InstallClient::ExecutionStatus::Cancel;
        },
        [&](WizardExecutor& executor, QQuickWindow& window) {
            engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(InstallRuntimeUpdate(window, *engine));
            // The footer is loaded from a file of its own, so the loader's source tells which one
            // is in place. The loader is checked for null first, because the page may still be
            // changing while this polls.
            ASSERT_TRUE(WaitUntil([&] {
                QQuickItem* footer = FindItem(window, QStringLiteral("footerLoader"));
                return footer && footer->property("source").toUrl().toString().endsWith(
                                     QLatin1String("FooterForProductUpdate.qml"));
            })) << engine->calls.join(' ').toStdString();
            // The update goes through the same call as the menu's actions, with a mode of its own,
            // 7.
            EXPECT_TRUE(
                engine->calls.contains(QStringLiteral("SetActiveProductByModel(Runtime Libraries,7)")));
            EXPECT_EQ(FindItem(window, QStringLiteral("progressHeader"))->property("text").toString(),
                      QStringLiteral("Downloading product update"));
            SaveScreenshot(window, QStringLiteral("product-update-download"));
            QQuickItem* cancel = FindItem(window, QStringLiteral("cancelButton"));
            ASSERT_NE(cancel, nullptr);
            ClickItem(window, *cancel);
            EXPECT_TRUE(WaitUntil(
                [&] { return engine->calls.contains(QStringLiteral("StopProductUpdateDownload")); }));
        });
    ExpectNoQmlWarnings(outcome);
    // The lock taken by the action shows only in the log, which is why the run is captured.
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'ProductUpdateAction'")));
}

// Once the update is downloaded, the success popup's button starts it: the window closes only when the
// update started; a refused start shows the failure page and the window stays.
TEST(DashboardTest, TheDownloadedUpdateStartsFromTheSuccessPopupOrTheFailurePageShows)
{
    // The same script runs twice, and only the engine's answer to the start differs. This ties the
    // window's closing to that answer and not to the button press.
    for (const InstallClient::ExecutionStatus started :
         {InstallClient::ExecutionStatus::Success, InstallClient::ExecutionStatus::Fail}) {
        const bool refused = started != InstallClient::ExecutionStatus::Success;
        bool windowStayed = false;
        const WizardOutcome outcome = RunWizard(
            {},
            [&](FakeInstaller& engine) {
                TwoProducts(engine);
                // The product the update is for, as the engine makes it active.
                engine.activeProduct = true;
                // The answer the engine will give when asked to start the downloaded update.
                engine.updateInstallStatus = started;
            },
            [&](WizardExecutor& executor, QQuickWindow& window) {
                FakeInstaller* engine = executor.Engine();
                CloseAtEnd closer{window};
                ASSERT_TRUE(InstallRuntimeUpdate(window, *engine));
                ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
                    << Calls(engine).toStdString();
                QQuickItem* restart = FindItemWithText(window, QStringLiteral("Install"));
                ASSERT_NE(restart, nullptr);
                ClickItem(window, *restart);
                // Both cases must get as far as asking the engine; they part only on what it
                // answers.
                ASSERT_TRUE(WaitUntil([&] {
                    return engine->calls.contains(QStringLiteral("StartProductUpdateInstallation(0)"));
                }));
                if (refused) {
                    ASSERT_TRUE(WaitForContent(window, QStringLiteral("InstallationFail.qml")));
                    SaveScreenshot(window, QStringLiteral("product-update-start-refused"));
                } else {
                    // Waits for the window to go but does not judge the outcome here; the
                    // visibility read next does.
                    WaitUntil([&] { return !window.isVisible(); });
                }
                // Read while the script still has the window, and compared after the run, when the
                // guard has ended as well.
                windowStayed = window.isVisible();
            });
        ExpectNoQmlWarnings(outcome);
        // Success must give a closed window and refusal one that stays: false with false, true
        // with true.
        EXPECT_EQ(windowStayed, refused);
    }
}

// The engine is left without products, and its update check is made to hang, so that the indicator
// of a running check stays long enough to be seen.
TEST(DashboardTest, WithNoProductsOnlyTheNoticeTheUpdateCheckAndTheVersionShow)
{
    const WizardOutcome outcome = RunWizard(
        {}, [](FakeInstaller& engine) { engine.updateCheckHangs = true; },
        [&](WizardExecutor&, QQuickWindow& window) {
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitUntil(
                [&] { return ContentSource(window) == QStringLiteral("qrc:/qml/ProductsOverview.qml"); }));
            QQuickItem* notice = FindItem(window, QStringLiteral("noProductsText"));
            QQuickItem* check = FindItem(window, QStringLiteral("updateCheckIndicator"));
            // Both items are checked before either is used, since the lines below dereference
            // them.
            ASSERT_TRUE(notice && check);
            EXPECT_TRUE(notice->isVisible());
            EXPECT_EQ(notice->property("text").toString(), QStringLiteral("No products are installed"));
            EXPECT_TRUE(WaitUntil([&] { return check->isVisible(); }));
            // Cards are named by row from 0, so without the first one there is none.
            EXPECT_EQ(FindItem(window, QStringLiteral("productCard0")), nullptr);
            SaveScreenshot(window, QStringLiteral("dashboard-empty"));
        });
    ExpectNoQmlWarnings(outcome);
}

} // namespace
} // namespace BramoInstaller::TestSupport
