/*
 * Drives the installer's window to the component page and checks how the footer treats the
 * installation folder: shown whole or elided with the window's width, and left alone in the engine
 * when a relative folder is typed. Both tests hand RunWizard a function that prepares the fake
 * engine and one that works the window, then check the outcome for QML warnings. The footer's
 * items are looked up after OpenCustomize has succeeded.
 */
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::FakeInstaller;

// A folder name longer than the footer's label, short enough for half of a wide window.
const QString LongFolder = QStringLiteral("/opt/bramo/studio/releases/5.0/compilers-debuggers-and-libraries");

void StudioInALongFolder(FakeInstaller& engine)
{
    ThreeComponents(engine);
    engine.installLocation = LongFolder;
}

// The page's source and the footer's label are awaited separately, as a loaded page does not by
// itself mean a visible label. False comes back from the first step that fails.
bool OpenCustomize(QQuickWindow& window)
{
    if (!AcceptLicence(window)) {
        return false;
    }
    ClickItem(window, *FindItem(window, QStringLiteral("customizeButton")));
    return WaitForContent(window, QStringLiteral("CustomizeComponents.qml")) &&
           WaitUntil([&] { return ItemVisible(window, QStringLiteral("footerLocationText")); }, 10000);
}

TEST(FooterLocationTest, TheFolderIsShownWholeWhenThereIsRoomAndElidedOnlyWhenThereIsNot)
{
    const WizardOutcome outcome =
        RunWizard({}, StudioInALongFolder, [&](WizardExecutor&, QQuickWindow& window) {
            // Declared before the first ASSERT: a failed ASSERT returns from the lambda, and then
            // only destructors still run.
            CloseAtEnd closer{window};
            ASSERT_TRUE(OpenCustomize(window));
            QQuickItem* location = FindItem(window, QStringLiteral("footerLocationText"));
            ASSERT_NE(location, nullptr);
            // Eliding changes what is painted, not the text property, so the cut itself has to be
            // read from "truncated".
            EXPECT_EQ(location->property("text").toString(), LongFolder);
            EXPECT_TRUE(WaitUntil([&] { return !location->property("truncated").toBool(); }, 10000))
                << "width " << location->width() << " for " << location->implicitWidth();
            SaveScreenshot(window, QStringLiteral("footer-location-wide"));

            window.resize(800, window.height());
            EXPECT_TRUE(WaitUntil([&] { return location->property("truncated").toBool(); }, 10000))
                << "width " << location->width() << " for " << location->implicitWidth();
            // Elided, it still ends before the footer's buttons.
            QQuickItem* back = FindItem(window, QStringLiteral("backButton"));
            ASSERT_NE(back, nullptr);
            // Both points are put into scene coordinates, since the two items need not share a
            // parent. A label starting at 40 and 300 wide ends at 340, so the back button has to
            // start beyond 340; touching fails too.
            EXPECT_LT(location->mapToScene(QPointF(location->width(), 0)).x(),
                      back->mapToScene(QPointF(0, 0)).x());
            SaveScreenshot(window, QStringLiteral("footer-location-narrow"));
        });
    ExpectNoQmlWarnings(outcome);
}

TEST(FooterLocationTest, ARelativeFolderTypedIntoChangeIsRefusedWithTheLocationError)
{
    const WizardOutcome outcome =
        RunWizard({}, StudioInALongFolder, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(OpenCustomize(window));
            ClickItem(window, *FindItem(window, QStringLiteral("footerChangeLink")));
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "TextInputPopup"); }, 10000));
            PopupNamed(window, "TextInputPopup")->setProperty("value", QStringLiteral("studio/here"));
            ClickItem(window, *FindItemWithText(window, QStringLiteral("OK")));

            // The popup object is found first and its visibility awaited afterwards, because it
            // can exist while hidden.
            QObject* warning = PopupNamed(window, "GeneralWarningPopup");
            ASSERT_NE(warning, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return warning->property("visible").toBool(); }, 10000));
            EXPECT_EQ(
                warning->property("header").toString(),
                QStringLiteral("Cannot set requested target location: The directory cannot be created."));
            // The body repeats the folder as typed, not made absolute.
            EXPECT_EQ(warning->property("body").toString(), QStringLiteral("studio/here"));
            SaveScreenshot(window, QStringLiteral("footer-location-relative-refused"));
            // The filter matches part of a record, so a call with any argument would be found.
            EXPECT_TRUE(engine->calls.filter(QStringLiteral("SetInstallationLocation")).isEmpty())
                << Calls(engine).toStdString();
            // The user closes the warning and then the folder question.
            QMetaObject::invokeMethod(warning, "close");
            ASSERT_TRUE(WaitUntil([&] { return !warning->property("visible").toBool(); }, 10000));
            QMetaObject::invokeMethod(PopupNamed(window, "TextInputPopup"), "close");
            ASSERT_TRUE(WaitUntil([&] { return !PopupVisible(window, "TextInputPopup"); }, 10000));
        });
    ExpectNoQmlWarnings(outcome);
}

} // namespace
} // namespace BramoInstaller::TestSupport
