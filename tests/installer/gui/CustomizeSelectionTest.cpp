/*
 * Drives the wizard's component page over a fake engine and checks what the page offers for a
 * given selection: whether the user can go on, which cards can be expanded, and whether a warning
 * shifts the layout. Each test hands RunWizard one function that prepares the engine before the
 * window exists and one that then acts on the window. The scripts share the same way in, from
 * accepting the licence through the customize button to waiting for the page. Warnings raised by
 * QML during the run are checked after it has ended.
 */
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"
#include "tests/support/ManifestReading.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;

// What decides is the size the engine reports, not the number of ticked cards. With 83763 bytes
// the forward button is enabled and no warning shows; with 0 bytes the button is disabled and the
// warning appears.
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
                // Set after ThreeComponents, so that the case's size is the one that stays.
                engine.installationBytes = test.requiredBytes;
            },
            [&](WizardExecutor&, QQuickWindow& window) {
                // Declared ahead of the first ASSERT, because a failing ASSERT returns from this
                // lambda at once and the guard has to exist by then.
                CloseAtEnd closer{window};
                ASSERT_TRUE(AcceptLicence(window));
                ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
                ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
                QQuickItem* forward = nullptr;
                // The predicate assigns the pointer while it polls, so once the wait succeeds the
                // variable already holds the button.
                ASSERT_TRUE(WaitUntil(
                    [&] { return (forward = FindItem(window, QStringLiteral("forwardButton"))); }, 10000));
                EXPECT_TRUE(WaitUntil([&] { return forward->isEnabled() == test.canGoOn; }, 10000));
                const QQuickItem* warning = FindItemWithText(
                    window, QStringLiteral("Nothing to install: select at least one component."));
                // The warning and the forward button must disagree: exactly one of "can go on" and
                // "nothing to install" holds in each case.
                EXPECT_EQ(warning != nullptr, !test.canGoOn);
                SaveScreenshot(window,
                               QStringLiteral("customize-nothing-ticked-%1").arg(QLatin1String(test.name)));
            });
        ExpectNoQmlWarnings(outcome);
    }
}

// The runtime, the last of three components and so row 2, is given a display without a
// description. Its card should offer no expander and should not grow when all cards are expanded.
TEST(CustomizeSelectionTest, OnlyACardWithSomethingToTellHasAnExpander)
{
    const WizardOutcome outcome = RunWizard(
        {},
        [](FakeInstaller& engine) {
            ThreeComponents(engine);
            // The runtime comes without a description and needs nothing.
            const InstallClient::Index runtime = engine.components.last();
            // Inserting under an existing key replaces its value, so this display takes the place
            // of one stored earlier for the runtime.
            engine.componentDisplays.insert(
                runtime.ObjectId(),
                ReadJsonText(
                    QStringLiteral(R"({"localized": [{"language": "en-us", "title": "Runtime Libraries",
                    "version": "5.0"}]})"),
                    &DataModel::DeserializeDisplay));
        },
        [&](WizardExecutor&, QQuickWindow& window) {
            CloseAtEnd closer{window};
            ASSERT_TRUE(AcceptLicence(window));
            ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
            // The chevron item exists even on the card that does not show it, so finding the last
            // row's one tells that the cards are built. Whether it shows is a separate question,
            // asked below.
            ASSERT_TRUE(
                WaitUntil([&] { return FindItem(window, QStringLiteral("componentChevron2")); }, 10000));
            EXPECT_TRUE(ItemVisible(window, QStringLiteral("componentChevron0")));
            EXPECT_FALSE(ItemVisible(window, QStringLiteral("componentChevron2")));
            ClickItem(window, *FindItem(window, QStringLiteral("expandAllLink")));
            // Both conditions are needed. An item without a "row" property yields an invalid
            // variant, which converts to 0, so the row alone would match almost anything when
            // looking for row 0; "hasDetails" narrows the search to the cards.
            QQuickItem* runtimeCard = FindItemWhere(window.contentItem(), [](QQuickItem* item) {
                return item->property("row").toInt() == 2 && item->property("hasDetails").isValid();
            });
            ASSERT_NE(runtimeCard, nullptr);
            // Expanded with the others, the card without details stays as small as a closed one.
            QQuickItem* compilerCard = FindItemWhere(window.contentItem(), [](QQuickItem* item) {
                return item->property("row").toInt() == 0 && item->property("hasDetails").isValid();
            });
            ASSERT_NE(compilerCard, nullptr);
            // Waited for instead of compared at once, since the heights change only some time
            // after the click.
            EXPECT_TRUE(WaitUntil([&] { return compilerCard->height() > runtimeCard->height(); }, 10000));
            SaveScreenshot(window, QStringLiteral("customize-card-without-details"));
        });
    ExpectNoQmlWarnings(outcome);
}

// Unticking the last card brings up "Nothing to install" where it moves no card, so the next click still
// lands on the card that was under the pointer.
TEST(CustomizeSelectionTest, TheNothingToInstallWarningMovesNoCard)
{
    // The findings are kept outside the script and judged after the run, so the list of moved
    // cards can be reported as a whole.
    QStringList moved;
    bool warned = false;
    const WizardOutcome outcome = RunWizard(
        {},
        [](FakeInstaller& engine) {
            ThreeComponents(engine);
            // Starts with all three selected, so that each click below unticks a box and the last
            // one empties the selection.
            for (const InstallClient::Index& component : engine.components) {
                engine.selectedComponents.insert(component.ObjectId());
            }
        },
        [&](WizardExecutor&, QQuickWindow& window) {
            CloseAtEnd closer{window};
            ASSERT_TRUE(AcceptLicence(window));
            ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeComponents.qml")));
            const QString warning = QStringLiteral("Nothing to install: select at least one component.");
            QList<QQuickItem*> boxes;
            for (int row = 0; row < 3; ++row) {
                QQuickItem* box = nullptr;
                ASSERT_TRUE(WaitUntil(
                    [&] { return (box = FindItem(window, QStringLiteral("componentCheckBox%1").arg(row))); },
                    10000));
                boxes << box;
            }
            // The boxes may exist before they show the engine's selection. Clicking earlier could
            // tick a box instead of unticking it.
            ASSERT_TRUE(WaitUntil([&] { return boxes.last()->property("checked").toBool(); }, 10000));
            EXPECT_EQ(FindItemWithText(window, warning), nullptr);
            SaveScreenshot(window, QStringLiteral("customize-all-ticked"));
            // Scene coordinates take in the position of all parents, so a shift of the whole list
            // counts as a move just like a shift of one card.
            const auto positions = [&] {
                QList<QPointF> points;
                for (QQuickItem* box : boxes) {
                    points << box->mapToScene(QPointF(0, 0));
                }
                return points;
            };
            const QList<QPointF> before = positions();
            // Each click waits for its box to change before the next one, so the clicks cannot run
            // ahead of the page.
            for (QQuickItem* box : boxes) {
                ClickItem(window, *box);
                ASSERT_TRUE(WaitUntil([&] { return !box->property("checked").toBool(); }, 10000));
            }
            warned = WaitUntil([&] { return FindItemWithText(window, warning) != nullptr; }, 10000);
            // The positions are measured only after the page has settled with the warning shown. A
            // reading taken earlier could miss a late shift.
            WaitForPageReady(window);
            SaveScreenshot(window, QStringLiteral("customize-nothing-ticked-warning"));
            const QList<QPointF> after = positions();
            for (int row = 0; row < boxes.size(); ++row) {
                if (before[row] != after[row]) {
                    moved << QStringLiteral("card %1 from %2,%3 to %4,%5")
                                 .arg(row)
                                 .arg(before[row].x())
                                 .arg(before[row].y())
                                 .arg(after[row].x())
                                 .arg(after[row].y());
                }
            }
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_TRUE(warned);
    // Comparing with an empty list makes a failure print each moved card, for instance "card 1
    // from 40,200 to 40,228".
    EXPECT_EQ(moved, QStringList()) << moved.join('\n').toStdString();
}

} // namespace
} // namespace BramoInstaller::TestSupport
