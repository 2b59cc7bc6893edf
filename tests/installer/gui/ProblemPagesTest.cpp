/*
 * Drives the installer's window from outside, by clicks and keys, and checks how its problem pages
 * behave: prerequisites, a failed installation and a refused connection. Most tests hand RunWizard
 * two callbacks, one that fills a FakeInstaller with problems or a real download side, and one
 * that walks the pages once the window exists. What the script sees is kept in variables outside
 * it, because the engine's calls, the log and the outcome are judged after the run has ended. An
 * ASSERT inside a script returns from that lambda alone, so those later checks still run.
 */
#include "core/download/DownloadManager.h"
#include "installer/engine/Proxy.h"
#include "tests/installer/gui/WizardScenario.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnvironment.h"

#include <QAccessible>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

#include <algorithm>

#include <ostream>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;
using InstallClient::Index;
using Result = PreRequisiteManager::PreRequisiteResult;

// Typed into the proxy page and later searched for as a substring in the log, Qt's messages and
// the accessibility texts. It has to stay a string that none of these would contain by chance.
const QString password = QStringLiteral("Sesame-4711-pw");

// Every problem made here carries a default-constructed id, so tests tell problems apart by their
// text and by the list they are put in. Title and message are read as Latin-1.
Result Problem(const char* title, const char* message)
{
    return Result(DataModel::PreRequisiteId(), QLatin1String(title), QLatin1String(message));
}

// A product of one component in mode Install; with the consent known on the company network the
// recommended install goes from the welcome page straight into the run.
void OneComponent(FakeInstaller& engine)
{
    engine.activeProduct = true;
    engine.installMode = Core::InstallMode::Install;
    const Index component{QStringLiteral("compiler"), Core::Version(QStringLiteral("5.0")), QString()};
    // The same ObjectId goes into both sets below, so the single component counts as top level and
    // is already selected; the scripts never have to pick one.
    engine.components << component;
    engine.otherTopLevel.insert(component.ObjectId());
    engine.selectedComponents.insert(component.ObjectId());
}

// Finds an item that the step cannot do without. For polling use FindItem instead: a lookup that
// misses here records a failure each time, even if the item turns up a moment later.
QQuickItem& Item(QQuickWindow& window, const char* name)
{
    QQuickItem* item = FindItem(window, QLatin1String(name));
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return
    // a reference.
    EXPECT_NE(item, nullptr) << name;
    // A missing item fails the test; the stand-in only keeps the scenario from crashing on the way out.
    static QQuickItem* const none = new QQuickItem;
    return item ? *item : *none;
}

void AcceptLicenceAndContinue(QQuickWindow& window)
{
    // A refused licence is recorded but does not stop the click that follows, so a caller notices
    // it again when the page it waits for does not come.
    EXPECT_TRUE(AcceptLicence(window));
    ClickItem(window, Item(window, "continueButton"));
}

// The text of the header item as drawn.
QString TextOf(QQuickWindow& window, const char* name)
{
    return Item(window, name).property("text").toString();
}

// ---------------------------------------------------------------------------------------------------------
// Prerequisites found right after loading.

struct AfterLoadingCase
{
    // Becomes part of the test's name and of the screenshot's name. GoogleTest accepts only
    // letters, digits and underscores in a parameter's name, and each name once.
    const char* name;
    // Chooses the list the problem goes into, and with it the header, the entry and the button
    // that the page is expected to show.
    bool critical;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same namespace
// as the struct. Failures then show the case's name and not its raw bytes.
void PrintTo(const AfterLoadingCase& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class AfterLoadingPrerequisitesTest : public ::testing::TestWithParam<AfterLoadingCase>
{
};

// One script serves both kinds. Each visibility check compares with the flag or its negation, so
// showing both headers or both buttons fails as surely as showing none.
TEST_P(AfterLoadingPrerequisitesTest, ACriticalProblemLeavesOnlyQuitAWarningLetsTheUserOn)
{
    const AfterLoadingCase& scenario = GetParam();
    LogCapture log;
    bool sawConfirmation = false;
    const WizardOutcome outcome = RunWizard(
        {},
        [&](FakeInstaller& engine) {
            OneComponent(engine);
            (scenario.critical ? engine.afterLoadingCritical : engine.afterLoadingWarnings) << Problem(
                "Disk space", "The installation needs 2 GB & more on the target disk. See "
                              "<a href=\"https://help.example/disk\">the disk help</a> <b>now</b>.");
        },
        [&](WizardExecutor&, QQuickWindow& window) {
            // Stands ahead of the first ASSERT, so that its destructor runs on an early return
            // from the script as well.
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("PrerequisitesErrorPageAfterLoading.qml")));
            SaveScreenshot(window, QStringLiteral("prerequisites-after-loading-%1").arg(scenario.name));
            EXPECT_EQ(ItemVisible(window, "criticalsHeader"), scenario.critical);
            EXPECT_EQ(ItemVisible(window, "warningsHeader"), !scenario.critical);
            EXPECT_EQ(TextOf(window, scenario.critical ? "criticalsHeader" : "warningsHeader"),
                      scenario.critical ? QStringLiteral("Critical Prerequisites")
                                        : QStringLiteral("Warnings"));
            QQuickItem* entry = FindItem(window, scenario.critical ? QStringLiteral("criticalEntry")
                                                                   : QStringLiteral("warningEntry"));
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(entry->isVisible());
            // The message's link is a link item; any other markup reads as text.
            QQuickItem* link = FindItemWithText(window, QStringLiteral("the disk help "));
            ASSERT_NE(link, nullptr);
            EXPECT_TRUE(link->property("isLink").toBool());
            // The texts searched for end in a space that the message does not have at that point:
            // the one after the link lies outside the anchor, and nothing follows the final full
            // stop. The tags around the last word are expected as literal characters.
            QQuickItem* markup = FindItemWithText(window, QStringLiteral("<b>now</b>. "));
            ASSERT_NE(markup, nullptr);
            EXPECT_FALSE(markup->property("isLink").toBool());
            EXPECT_EQ(ItemVisible(window, "quitButton"), scenario.critical);
            EXPECT_EQ(ItemVisible(window, "forwardButton"), !scenario.critical);

            if (scenario.critical) {
                // Quit needs no confirmation: the window closes at once.
                ClickItem(window, Item(window, "quitButton"));
                // The popup must not come, so a passing run spends this whole wait. The result is
                // kept and judged after the run, where the warning case passes with the initial
                // false.
                sawConfirmation =
                    WaitUntil([&] { return PopupVisible(window, "ExitConfirmationPopup"); }, 500);
                EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
            } else {
                ClickItem(window, Item(window, "forwardButton"));
                EXPECT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
                // Shows that the page changed through the button's own guarded action, not merely
                // that the welcome page appeared.
                EXPECT_TRUE(log.Contains(
                    QStringLiteral("User action lock is acquired for 'PrerequisitesAfterLoading->forward'")));
            }
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_FALSE(sawConfirmation);
    if (scenario.critical) {
        // Only quitting over a critical problem has a fixed exit code here; the warning case
        // leaves the wizard from the welcome page and its code is not checked.
        EXPECT_EQ(outcome.exitCode, 1);
    }
}

// The generator takes the suffix from the case, which gives Kinds/AfterLoadingPrerequisitesTest
// with the endings /critical and /warning in place of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Kinds, AfterLoadingPrerequisitesTest,
                         ::testing::Values(AfterLoadingCase{"critical", true},
                                           AfterLoadingCase{"warning", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// Prerequisites found on the way through the wizard.

TEST(WizardPrerequisitesTest,
     ACriticalProblemBlocksForwardUntilARecheckClearsItAndWarningsBeforeInstallOfferTheRun)
{
    LogCapture log;
    // Set when the script starts and used only within it. What is needed after the run goes into
    // the list of calls, which outlives the wizard.
    FakeInstaller* engine = nullptr;
    QStringList calls;
    const WizardOutcome outcome = RunWizard(
        {},
        [](FakeInstaller& configured) {
            OneComponent(configured);
            // Put in the list for the checks along the way, not in the one for after loading, so
            // the welcome page still comes first.
            configured.critical << Problem("Compiler in use", "Close the running compiler first.");
        },
        [&](WizardExecutor& executor, QQuickWindow& window) {
            engine = executor.Engine();
            // Declared before the closer and therefore destroyed after it, as locals go in reverse
            // order.
            CallsAtEnd keep{engine, calls};
            CloseAtEnd closer{window};
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            ClickItem(window, Item(window, "licenceCheckBox"));
            QQuickItem& customize = Item(window, "customizeButton");
            // The button opens only once the licence is ticked. A click sent before that would be
            // lost and the next wait would run out.
            ASSERT_TRUE(WaitUntil([&] { return customize.isEnabled(); }));
            ClickItem(window, customize);
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
            QQuickItem* forward = FindItem(window, QStringLiteral("forwardButton"));
            // The null check comes first, so the lambda is never run on a missing button.
            ASSERT_TRUE(forward && WaitUntil([&] { return forward->isEnabled(); }));
            ClickItem(window, *forward);

            // The checks after the selection found a critical problem.
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("PrerequisitesErrorPage.qml")))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            SaveScreenshot(window, QStringLiteral("prerequisites-critical"));
            EXPECT_TRUE(ItemVisible(window, "criticalsHeader"));
            EXPECT_EQ(TextOf(window, "criticalsHeader"), QStringLiteral("Critical Prerequisites"));
            EXPECT_FALSE(ItemVisible(window, "warningsHeader"));
            EXPECT_TRUE(ItemVisible(window, "refreshButton"));
            EXPECT_FALSE(ItemVisible(window, "forwardTextButton"));
            // The button is expected to be there but dead: visible and disabled. The click on it
            // checks that the state is real and not just drawn.
            QQuickItem& blocked = Item(window, "forwardButton");
            EXPECT_TRUE(blocked.isVisible());
            EXPECT_FALSE(blocked.isEnabled());
            ClickItem(window, blocked);
            // There is no event to wait for when nothing should happen. The pause gives a wrong
            // page change time to show before the source is compared.
            QTest::qWait(200);
            EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/PrerequisitesErrorPage.qml"));

            // Back shows the step again; its forward runs the same check.
            ClickItem(window, Item(window, "backButton"));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
            ClickItem(window, Item(window, "forwardButton"));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("PrerequisitesErrorPage.qml")));
            // A baseline taken after the checks that led here, so that the rechecks below are
            // counted relative to it and the number of earlier visits does not matter.
            const qsizetype checksBefore = engine->calls.count(QStringLiteral("CheckPrerequisites(1)"));

            // From the keyboard: a recheck that finds the problem again leaves the focus on refresh.
            QMetaObject::invokeMethod(&Item(window, "refreshButton"), "forceActiveFocus");
            PressKey(window, Qt::Key_Space);
            // Looks the item up anew on each poll and answers false for a missing one, so it can
            // be used in a wait without recording failures.
            const auto focused = [&](const char* name) {
                QQuickItem* item = FindItem(window, QLatin1String(name));
                return item && item->hasActiveFocus();
            };
            // Both halves are needed. Refresh has the focus before the key is pressed, so focus
            // alone would be true at once, and the count alone could be reached before the page
            // has settled the focus again.
            EXPECT_TRUE(WaitUntil([&] {
                return engine->calls.count(QStringLiteral("CheckPrerequisites(1)")) == checksBefore + 1 &&
                       focused("refreshButton");
            }));
            EXPECT_TRUE(ItemVisible(window, "criticalsHeader"));

            // The user fixed the problem; only a warning is left. The same checklist runs again and the
            // way on, open now, takes the focus.
            engine->critical.clear();
            // The engine is changed while the page is open, so nothing on screen may move until
            // the next recheck reads the lists.
            engine->warnings << Problem("Old runtime", "An older runtime stays installed beside this one.");
            // Sent without setting the focus again: it reaches refresh only because the failed
            // recheck left the focus there, as checked above.
            PressKey(window, Qt::Key_Space);
            ASSERT_TRUE(WaitUntil([&] { return ItemVisible(window, "warningsHeader"); }));
            // Two more than the baseline: one for the recheck that found the problem again, one
            // for this one. An exact count also catches a key press that starts two checks.
            EXPECT_EQ(engine->calls.count(QStringLiteral("CheckPrerequisites(1)")), checksBefore + 2);
            EXPECT_TRUE(WaitUntil([&] { return focused("forwardButton"); }));
            EXPECT_FALSE(ItemVisible(window, "criticalsHeader"));
            // The warning appearing does not prove that the recheck has finished on screen, so the
            // button's animation is checked too.
            EXPECT_FALSE(Item(window, "refreshButton").property("spinning").toBool());
            SaveScreenshot(window, QStringLiteral("prerequisites-warning-after-selection"));
            QQuickItem& onward = Item(window, "forwardButton");
            EXPECT_TRUE(onward.isEnabled());
            EXPECT_FALSE(ItemVisible(window, "forwardTextButton"));
            ClickItem(window, onward);
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("Ulvenor.qml")));

            // The checks before the installation leave only the warning: the footer offers the run itself.
            ClickItem(window, *Item(window, "consentChoice").childItems().first());
            QQuickItem& install = Item(window, "installButton");
            // The install button waits for an answer to the consent question, so the choice has to
            // be clicked first and its effect awaited.
            ASSERT_TRUE(WaitUntil([&] { return install.isEnabled(); }));
            ClickItem(window, install);
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("PrerequisitesErrorPage.qml")));
            // The page has two ways on, shown one at a time: the icon button after the selection,
            // and this one with a text when the next step is the installation.
            QQuickItem& run = Item(window, "forwardTextButton");
            ASSERT_TRUE(WaitUntil([&] { return run.isVisible(); }));
            EXPECT_TRUE(run.isEnabled());
            EXPECT_EQ(run.property("text").toString(), QStringLiteral("Install"));
            EXPECT_FALSE(ItemVisible(window, "forwardButton"));
            SaveScreenshot(window, QStringLiteral("prerequisites-warning-before-install"));
            // Taken before the click, this proves that the warning really holds the run back.
            // Without it a run started behind the page would go unnoticed, as the total at the end
            // would still be 1.
            EXPECT_FALSE(engine->calls.contains(QStringLiteral("StartInstallation")));
            ClickItem(window, run);
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            // The popup's own close method is called directly, since dismissing it by mouse is not
            // what this test is about.
            QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_EQ(calls.count(QStringLiteral("StartInstallation")), 1);
    // One entry for each way the script used the page: back, recheck by key, and forward once by
    // icon and once by text. The icon and text buttons log under different names, so both must
    // have been pressed.
    for (const char* lock : {"Prerequisites->back", "Prerequisites->retry", "Prerequisites->forward(icon)",
                             "Prerequisites->forward(text)"}) {
        EXPECT_TRUE(
            log.Contains(QStringLiteral("User action lock is acquired for '%1'").arg(QLatin1String(lock))))
            << lock;
    }
}

// Checks geometry, not behaviour. It walks to the page that shows the wide text button and
// compares rectangles there, in a window narrow enough for the footer's parts to compete for room.
TEST(WizardPrerequisitesTest, AtTheMinimumWidthTheInstallButtonLeavesTheVersionTextClear)
{
    const WizardOutcome outcome = RunWizard(
        {},
        [](FakeInstaller& configured) {
            OneComponent(configured);
            // A long version with four parts makes the footer text wide, which is the hard case
            // for the layout.
            configured.installerVersion = Core::Version(QStringLiteral("2026.2.0.1187"));
            // A warning and not a critical problem, so that the page after the selection can be
            // passed and the same problem shows up again before the installation.
            configured.warnings << Problem("Old runtime",
                                           "An older runtime stays installed beside this one.");
        },
        [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            window.resize(800, 720);
            // A resize may take effect later than the call. Everything measured below depends on
            // the new width, so the script goes on only once the window reports it.
            ASSERT_TRUE(WaitUntil([&] { return window.width() == 800; }));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            ASSERT_TRUE(AcceptLicence(window));
            ClickItem(window, Item(window, "customizeButton"));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
            ClickItem(window, Item(window, "forwardButton"));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("PrerequisitesErrorPage.qml")));
            ClickItem(window, Item(window, "forwardButton"));
            // The next problem page has the same source as this one. Without waiting for the old
            // page to go, the later wait could be met by it at once and the script would look for
            // the install button on the wrong page.
            ASSERT_TRUE(WaitUntil([&] {
                return ContentSource(window) != QStringLiteral("qrc:/qml/PrerequisitesErrorPage.qml");
            }));
            // Whether the consent step comes in between is left open; the script answers it if it
            // is there and otherwise goes straight on to wait for the problem page.
            if (ContentSource(window) == QStringLiteral("qrc:/qml/Ulvenor.qml")) {
                ClickItem(window, *Item(window, "consentChoice").childItems().first());
                QQuickItem& install = Item(window, "installButton");
                ASSERT_TRUE(WaitUntil([&] { return install.isEnabled(); }));
                ClickItem(window, install);
            }
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("PrerequisitesErrorPage.qml")))
                << Calls(engine).toStdString();
            QQuickItem& run = Item(window, "forwardTextButton");
            ASSERT_TRUE(WaitUntil([&] { return run.isVisible(); }));
            SaveScreenshot(window, QStringLiteral("prerequisites-install-800"));

            QQuickItem* name = FindItemWithText(window, QStringLiteral("Software Installer"));
            ASSERT_NE(name, nullptr);
            // The product name serves as a handle: its parent holds the footer's texts, so the
            // loop below covers the name and whatever stands beside it.
            QQuickItem* version = name->parentItem();
            // The compared items have different parents, so their own x and y cannot be compared.
            // Mapping to the scene gives all of them the same origin, the one the window's width
            // is measured from.
            const auto sceneRect = [](QQuickItem* item) {
                return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            };
            for (QQuickItem* text : version->childItems()) {
                const QRectF shown = sceneRect(text);
                EXPECT_FALSE(shown.intersects(sceneRect(&run)))
                    << text->property("text").toString().toStdString() << " lies under the Install button";
                // With the window 800 wide, a text whose right edge lies at 801 fails here even if
                // it keeps clear of the button.
                EXPECT_LE(shown.right(), window.width());
                // Stricter than the overlap check: the text has to start to the right of the
                // button. Touching edges are allowed.
                EXPECT_GE(shown.left(), sceneRect(&run).right());
            }

            // The step chart's warning sits between the current step's circle and the next one.
            QList<QQuickItem*> circles;
            // The circles are numbered from 0 without gaps, and the list's size is the next number
            // to ask for. With three found, stepCircle3 is sought, and the first miss ends the
            // loop.
            while (QQuickItem* circle =
                       FindItem(window, QStringLiteral("stepCircle%1").arg(circles.size()))) {
                circles.append(circle);
            }
            // The current step is recognised by its circle being the widest. Among equal widths
            // the first would be taken, so this relies on the current one being drawn larger.
            const auto current = std::max_element(circles.cbegin(), circles.cend(),
                                                  [](auto a, auto b) { return a->width() < b->width(); });
            // The order matters: for an empty list the search gives the end, and only the first
            // half keeps the second from stepping past it. The second half demands a following
            // circle, which the comparison below dereferences.
            ASSERT_TRUE(current != circles.cend() && current + 1 != circles.cend());
            // The name alone does not settle it, as a marker may exist without being shown; only a
            // visible one counts.
            QQuickItem* marker = FindItemWhere(window.contentItem(), [](QQuickItem* item) {
                return item->objectName() == QLatin1String("problemMarker") && item->isVisible();
            });
            ASSERT_NE(marker, nullptr);
            const QRectF warning = sceneRect(marker);
            EXPECT_GE(warning.left(), sceneRect(*current).right());
            EXPECT_LE(warning.right(), sceneRect(*(current + 1)).left());
        });
    ExpectNoQmlWarnings(outcome);
}

// ---------------------------------------------------------------------------------------------------------
// The failure page.

TEST(FailurePageTest, EachLinkOpensFromTheKeyboardAsFromTheMouseAndAFailureToOpenIsShown)
{
    LogCapture log;
    const WizardOutcome outcome = RunWizardOverMissingPackage([&](WizardExecutor&, QQuickWindow& window) {
        CloseAtEnd closer{window};
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("InstallationFail.qml")));
        // Looked up once and used for all the links, so the warning has to be the same object each
        // time it opens.
        QObject* warning = PopupNamed(window, "GeneralWarningPopup");
        ASSERT_NE(warning, nullptr);
        // The stand-in engine has no addresses to give, so every link fails to open.
        for (const char* link : {"faqsLink", "guideLink", "forumLink", "viewLogLink"}) {
            // The keyboard goes first, with the focus forced onto the link, so that the key press
            // cannot profit from a focus left by a click on the same link.
            for (const bool keyboard : {true, false}) {
                QQuickItem& item = Item(window, link);
                if (keyboard) {
                    QMetaObject::invokeMethod(&item, "forceActiveFocus");
                    PressKey(window, Qt::Key_Return);
                } else {
                    ClickItem(window, item);
                }
                EXPECT_TRUE(WaitUntil([&] { return warning->property("visible").toBool(); }))
                    << link << (keyboard ? " by key" : " by click");
                EXPECT_EQ(warning->property("header").toString(), QStringLiteral("Cannot open the link:"));
                EXPECT_TRUE(warning->property("canCopyValue").toBool());
                // No product was loaded: the log link names the folder of the run's own log.
                if (std::string(link) == "viewLogLink") {
                    EXPECT_EQ(warning->property("body").toString(),
                              QUrl::fromLocalFile(QFileInfo(log.Path()).absolutePath()).toString());
                }
                if (std::string(link) == "viewLogLink" && keyboard) {
                    SaveScreenshot(window, QStringLiteral("failure-page-link-warning"));
                }
                QMetaObject::invokeMethod(warning, "close");
                // The popup has to be gone before the next round. Otherwise the next wait for it
                // to be visible would be satisfied by this one, and a link that does nothing would
                // pass.
                EXPECT_TRUE(WaitUntil([&] { return !warning->property("visible").toBool(); }));
            }
        }
    });
    ExpectNoQmlWarnings(outcome);
    // Four links, each opened by key and by click, make 8 attempts. One more or less means that an
    // action fired twice or not at all.
    EXPECT_EQ(log.Messages().filter(QStringLiteral("Opening url")).size(), 8);
}

// ---------------------------------------------------------------------------------------------------------
// The proxy page.

quint16 ClosedPort()
{
    QTcpServer probe;
    // Without a port number the system picks a free one. The socket closes when the probe goes out
    // of scope, so the number returned is one that nobody listens on; if listening fails it is 0.
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The engine's download side for real: its payload lies behind a port of 127.0.0.1 that nobody listens on
// yet, so the first fetch cannot set up a connection.
class ProxyPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Proxy settings of the machine running the tests would change which connection is tried.
        // Both spellings are removed because names are case-sensitive on some platforms.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                                 "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
            environment.Unset(name);
        }
        // A fatal failure in SetUp keeps the test body from running, so no script starts without a
        // folder for the payload.
        ASSERT_TRUE(folder.isValid());
        payloadPort = ClosedPort();
        payloadUrl = QStringLiteral("http://127.0.0.1:%1/studio/payload.zip").arg(payloadPort);
    }

    // The application proxy belongs to the whole process. A retry with a custom proxy sets it, so
    // it is put back for the tests that follow.
    void TearDown() override { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }

    // The download manager and the proxy over it are made with the engine and go with it, while the
    // application still exists.
    WizardExecutor::Configure Configure()
    {
        // Runs when the wizard configures its engine, not when Configure is called. It captures
        // the fixture, whose proxy pointer stays null until then.
        return [this](FakeInstaller& engine) {
            OneComponent(engine);
            engine.consent = InstallClient::UlvenorConsentStatus::Yes;
            engine.bramoNetwork = true;
            auto* network = new Core::DownloadManager::DownloadManager(&engine);
            proxy = new InstallClient::Proxy(network);
            // Makes the engine the owner, as it already is of the download manager. The fixture's
            // pointer is therefore good only while the engine lives, and the tests use it only
            // inside the script.
            proxy->setParent(&engine);
            engine.network = network;
            engine.proxyInUse = proxy;
            engine.payloadUrl = payloadUrl;
            engine.payloadPath = folder.filePath(QStringLiteral("payload.zip"));
        };
    }

    // From the welcome page into the run, which stops on the refused connection.
    static void ReachTheProxyPage(QQuickWindow& window, FakeInstaller* engine)
    {
        // An ASSERT that fails here ends this helper only; the script that called it carries on
        // with its next step.
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
        AcceptLicenceAndContinue(window);
        ASSERT_TRUE(WaitForContent(window, QStringLiteral("ProxySetup.qml")))
            << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
    }

    // Tells when a retry is over, whatever its result. The caller passes the number of connection
    // checks made before the click.
    static bool RetryEnds(QQuickWindow& window, FakeInstaller& engine, qsizetype checksBefore)
    {
        // A button that is not spinning proves nothing just after the click, as it may not have
        // started yet; the higher count shows that the check took place. A missing button counts
        // as finished, since the page may have moved on.
        return WaitUntil([&] {
            QQuickItem* refresh = FindItem(window, QStringLiteral("refreshButton"));
            return engine.calls.count(QStringLiteral("CheckInternetConnection")) > checksBefore &&
                   !(refresh && refresh->property("spinning").toBool());
        });
    }

    ScopedEnvironment environment;
    QTemporaryDir folder;
    quint16 payloadPort = 0;
    QString payloadUrl;
    // Not owned by the fixture; set during configuration and deleted with the engine.
    InstallClient::Proxy* proxy = nullptr;
};

// Gathers what an assistive tool could read from a node and everything below it. Empty texts are
// kept too, which does no harm to a search for a substring.
void CollectAccessibleTexts(QAccessibleInterface* node, QStringList& texts, int depth)
{
    // A child may be null, and the depth limit ends the recursion should the tree lead back into
    // itself.
    if (!node || depth > 64) {
        return;
    }
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
        texts << node->text(kind);
    }
    // Text fields can offer their content through this interface even when name, value and
    // description do not have it, so the search would be incomplete without it.
    if (QAccessibleTextInterface* textual = node->textInterface()) {
        texts << textual->text(0, textual->characterCount());
    }
    for (int i = 0; i < node->childCount(); ++i) {
        CollectAccessibleTexts(node->child(i), texts, depth + 1);
    }
}

QColor FrameColour(QQuickWindow& window)
{
    // The border is an object of its own with its own colour property. If it is missing, the
    // invalid colour returned equals none of the expected ones and the comparison fails.
    QObject* border = Item(window, "customProxyFrame").property("border").value<QObject*>();
    return border ? border->property("color").value<QColor>() : QColor();
}

// Follows one run through a refused connection, a retry that fails and a retry that succeeds, and
// keeps track of where the password goes on the way. The steps depend on each other: the
// credentials must be inspected before the first retry, which clears them.
TEST_F(ProxyPageTest, ARefusedConnectionOpensTheProxyPageWhoseChoiceReachesTheEngineAndARetryGoesOn)
{
    LogCapture log;
    QtMessageRecorder qtMessages;
    QStringList calls;
    QStringList accessibleNames;
    QStringList accessibleTexts;
    QString passwordBeforeRetry;
    // Both values start as text because the expected result is empty. If the script stopped before
    // reading them, an empty start would pass as a cleared credential.
    QString loginAfterRetry = QStringLiteral("unread");
    QString passwordAfterRetry = QStringLiteral("unread");
    // Lives outside the script but stays empty until the second retry, so that the address refuses
    // connections up to that point.
    std::unique_ptr<LoopbackHttpServer> server;
    const WizardOutcome outcome =
        RunWizard({}, Configure(), [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CallsAtEnd keep{engine, calls};
            CloseAtEnd closer{window};
            ReachTheProxyPage(window, engine);
            QObject* data = InstallerData(window);
            ASSERT_NE(data, nullptr);
            // Exactly one fetch before the page appears: the refused connection is put to the user
            // and not silently tried again.
            EXPECT_EQ(Calls(engine).count(QStringLiteral("FetchPayload(10)")), 1)
                << Calls(engine).toStdString();

            // The engine's choice is shown; nothing of the custom proxy is editable yet.
            EXPECT_TRUE(Item(window, "systemProxyChoice").childItems().first()->property("checked").toBool());
            QQuickItem& host = Item(window, "proxyServerField");
            QQuickItem& port = Item(window, "proxyPortField");
            QQuickItem& box = Item(window, "proxyAuthenticationBox");
            QQuickItem& login = Item(window, "proxyLoginField");
            QQuickItem& secret = Item(window, "proxyPasswordField");
            // Disabled as a property and in effect: the typing attempt further down must leave the
            // field empty.
            EXPECT_FALSE(host.isEnabled());
            EXPECT_TRUE(box.property("disabled").toBool());
            EXPECT_EQ(FrameColour(window), QColor(QStringLiteral("#898F97")));
            TypeInto(window, host, QStringLiteral("10.0.0.1"));
            EXPECT_EQ(host.property("text").toString(), QString());
            SaveScreenshot(window, QStringLiteral("proxy-page-system"));

            // The custom choice opens server and port, not yet the login.
            ClickItem(window, Item(window, "customProxyChoice"));
            // The click has to reach the presenter's data, which the retry works from, and not
            // only change what is drawn.
            EXPECT_EQ(data->property("ProxyMode").toInt(),
                      static_cast<int>(InstallClient::ProxyConfiguration::CustomProxy));
            EXPECT_TRUE(host.isEnabled());
            EXPECT_FALSE(box.property("disabled").toBool());
            EXPECT_FALSE(login.isEnabled());
            EXPECT_EQ(FrameColour(window), QColor(QStringLiteral("#0068B5")));
            TypeInto(window, host, QStringLiteral("127.0.0.1"));
            // Only digits go into the port.
            TypeInto(window, port, QStringLiteral("x3128"));
            // The leading letter is dropped and the digits stay: x3128 becomes 3128, which the
            // presenter then holds as a number.
            EXPECT_EQ(port.property("text").toString(), QStringLiteral("3128"));
            EXPECT_EQ(data->property("ProxyServer").toString(), QStringLiteral("127.0.0.1"));
            EXPECT_EQ(data->property("ProxyPort").toInt(), 3128);

            // Return on the box asks for the login.
            QMetaObject::invokeMethod(&box, "forceActiveFocus");
            PressKey(window, Qt::Key_Return);
            EXPECT_TRUE(box.property("checked").toBool());
            EXPECT_TRUE(login.isEnabled());
            EXPECT_TRUE(secret.isEnabled());
            TypeInto(window, login, QStringLiteral("builder"));
            TypeInto(window, secret, password);
            // The length shows that every character arrived, while neither the text nor the
            // displayed text may give the password away. That is why its value is read from the
            // presenter below.
            EXPECT_EQ(secret.property("length").toInt(), password.size());
            EXPECT_FALSE(secret.property("text").toString().contains(password));
            EXPECT_FALSE(secret.property("displayText").toString().contains(password));
            EXPECT_EQ(data->property("ProxyLogin").toString(), QStringLiteral("builder"));
            passwordBeforeRetry = data->property("ProxyPassword").toString();
            SaveScreenshot(window, QStringLiteral("proxy-page-custom"));
            // The accessibility tree fills in once something asks for it.
            WaitUntil(
                [&] {
                    // Asking for the names is itself what makes the tree fill, so each poll asks
                    // again. The wait's result is not checked here; the names are judged after the
                    // run.
                    accessibleNames = AccessibleNamesOf(window);
                    return accessibleNames.contains(QStringLiteral("password"));
                },
                3000);
            // Has to happen while the password is still in the field. After the retry the
            // credentials are gone and the search would find nothing in any case.
            CollectAccessibleTexts(QAccessible::queryAccessibleInterface(&window), accessibleTexts, 0);

            // Retry: the choice goes to the download manager, the presenter forgets the credentials. Qt never
            // sends a loopback address through a proxy, so the address still refuses and the page stays.
            ClickItem(window, Item(window, "refreshButton"));
            // No connection check has been made yet, hence 0: the first retry raises the count to
            // 1 and so exceeds it.
            ASSERT_TRUE(RetryEnds(window, *engine, 0)) << Calls(engine).toStdString();
            EXPECT_EQ(ContentSource(window), QStringLiteral("qrc:/qml/ProxySetup.qml"));
            loginAfterRetry = data->property("ProxyLogin").toString();
            passwordAfterRetry = data->property("ProxyPassword").toString();
            // The choice is followed to each place it must reach: the proxy object, Qt's
            // application proxy and the environment variables.
            EXPECT_EQ(proxy->GetMode(), InstallClient::ProxyConfiguration::CustomProxy);
            EXPECT_EQ(proxy->GetServer(), QStringLiteral("127.0.0.1"));
            EXPECT_EQ(proxy->GetPort(), 3128);
            const QNetworkProxy applied = QNetworkProxy::applicationProxy();
            EXPECT_EQ(applied.type(), QNetworkProxy::HttpProxy);
            EXPECT_EQ(applied.port(), 3128);
            EXPECT_EQ(applied.user(), QStringLiteral("builder"));
            EXPECT_EQ(applied.password(), password);
            EXPECT_TRUE(proxy->GetEnvironment()
                            .value(QStringLiteral("http_proxy"))
                            .startsWith(QStringLiteral("http://builder:")));
            // The lock has to be released after a failed retry too, or the second click on refresh
            // further down would have no effect.
            EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is released for 'Proxy->retry'")));
            SaveScreenshot(window, QStringLiteral("proxy-page-retry-refused"));

            // The address answers now: without a proxy the next retry shows the step again and the run goes
            // on.
            server = std::make_unique<LoopbackHttpServer>(payloadPort);
            // Listens on the very port that the payload's address was built with, so nothing in
            // the engine has to change for the next attempt to get through.
            ASSERT_TRUE(server->IsListening());
            server->AddFile(QStringLiteral("/studio/payload.zip"), QByteArray("payload bytes"));
            ClickItem(window, Item(window, "noProxyChoice"));
            ClickItem(window, Item(window, "refreshButton"));
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            EXPECT_EQ(proxy->GetMode(), InstallClient::ProxyConfiguration::NoProxy);
            // The earlier attempts never reached a server, so the resumed run's single download is
            // all that is counted. The count has to be read before the server is destroyed.
            EXPECT_EQ(server->CountRequests("GET", QStringLiteral("/studio/payload.zip")), 1);
            server.reset();
            QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_EQ(passwordBeforeRetry, password);
    EXPECT_EQ(loginAfterRetry, QString());
    EXPECT_EQ(passwordAfterRetry, QString());
    const QString asked = calls.join(QLatin1Char(' '));
    // Read as one sequence, this pins the order: the first fetch stops, the first retry only
    // checks, the second checks and then resumes, and the fetch is repeated. As the calls must be
    // adjacent, a resume after the failed check would break the match.
    EXPECT_TRUE(asked.contains(QStringLiteral("FetchPayload(10) CheckInternetConnection "
                                              "CheckInternetConnection ResumeInstallation FetchPayload(0)")))
        << asked.toStdString();
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'Proxy->retry'")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Setting custom proxy. Server=127.0.0.1 Port=3128")));

    // The fields need names for assistive tools. This also shows that the tree had been filled,
    // without which finding no password in it would mean nothing.
    for (const char* name : {"proxy", "port", "username", "password"}) {
        EXPECT_TRUE(accessibleNames.contains(QLatin1String(name))) << name;
    }

    // The password is in no log line, no message of Qt's and nothing the accessibility tree tells.
    EXPECT_TRUE(log.Lines().filter(password).isEmpty())
        << log.Lines().filter(password).join('\n').toStdString();
    // The search comes after the run has ended, so it includes what was written during both
    // retries and while the window closed.
    EXPECT_TRUE(qtMessages.Messages().filter(password).isEmpty());
    EXPECT_TRUE(accessibleTexts.filter(password).isEmpty());
}

// Once the run has started, quitting here means undoing it. That differs from the prerequisites
// page after loading, where quit closes the window at once.
TEST_F(ProxyPageTest, QuitRollsTheRunBackInsteadOfClosingTheWindow)
{
    LogCapture log;
    QStringList calls;
    const WizardOutcome outcome =
        RunWizard({}, Configure(), [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CallsAtEnd keep{engine, calls};
            CloseAtEnd closer{window};
            ReachTheProxyPage(window, engine);
            ClickItem(window, Item(window, "quitButton"));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("InstallationFail.qml")))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            // The failure page follows the rollback in the same window, so the window must still
            // be open and no confirmation may have been asked for.
            EXPECT_TRUE(window.isVisible());
            EXPECT_FALSE(PopupVisible(window, "ExitConfirmationPopup"));
        });
    ExpectNoQmlWarnings(outcome);
    // Together these show which way the stopped run was ended: it was rolled back and never
    // resumed.
    EXPECT_TRUE(calls.contains(QStringLiteral("StartRollback")));
    EXPECT_FALSE(calls.contains(QStringLiteral("ResumeInstallation")));
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'Proxy->quit'")));
}

} // namespace
} // namespace BramoInstaller::TestSupport
