/*
 * Drives the wizard to the IDE integration page and checks that it mirrors the fake engine: which
 * IDE blocks appear, what a choice changes in the engine, and where forward and back lead. The
 * tests fill the engine's fields before the window is worked, and read the QML warnings and the
 * captured log after the run. Input takes effect through the event loop, so a visible change is
 * awaited first and the engine's fields are read after it.
 */
#include "tests/installer/gui/WizardRun.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using Core::Version;
using DataModel::IDEType;
using InstallClient::FakeInstaller;

// The recommended installation of a product whose components integrate with an IDE goes to the IDE page
// first.
bool OpenIdePage(QQuickWindow& window)
{
    if (!AcceptLicence(window)) {
        return false;
    }
    ClickItem(window, *FindItem(window, QStringLiteral("continueButton")));
    return WaitForContent(window, QStringLiteral("CustomizeIDEIntegration.qml"));
}

// The stand-in engine's record of a prerequisite check.
QString CheckRecord(DataModel::PreRequisiteSequence sequence)
{
    // The enumerator is written as its number, so one with the value 2 gives
    // "CheckPrerequisites(2)". The tests compare whole records, so the format has to match the
    // engine's exactly.
    return QStringLiteral("CheckPrerequisites(%1)").arg(static_cast<int>(sequence));
}

// A missing item counts as unchecked, so a false result alone does not show that the item exists.
// The tests expect a box to be unchecked after they have already seen the same box checked.
bool Checked(QQuickWindow& window, const QString& name)
{
    QQuickItem* item = FindItem(window, name);
    return item && item->property("checked").toBool();
}

// Visual Studio 2019 and 2022 and the 2022 Build Tools complete, 2017 incomplete, 2026 missing; Xcode too.
void VisualStudioFound(FakeInstaller& engine)
{
    ThreeComponents(engine);
    // Eclipse is left out, which is why the test expects its block to be hidden.
    engine.ides = {IDEType::VisualStudio, IDEType::VisualStudioBuildTools, IDEType::Xcode};
    engine.visualStudio = {Version(QStringLiteral("2019")), Version(QStringLiteral("2022"))};
    engine.buildTools = {Version(QStringLiteral("2022"))};
    engine.incompleteVisualStudio = {Version(QStringLiteral("2017"))};
    engine.missingVisualStudio = {Version(QStringLiteral("2026"))};
    // In interval notation the square bracket includes its end and the round one excludes it: 14.0
    // belongs to the range, 16.0 does not.
    engine.xcodeRanges = {Core::VersionRange(QStringLiteral("[14.0,16.0)"))};
}

TEST(IdeIntegrationPageTest, VisualStudioVersionsFollowTheEngineAndForwardInstallsWhenNoConsentPageFollows)
{
    // Created before the run and read after it, so that lines logged at any point of the run are
    // captured.
    LogCapture log;
    const WizardOutcome outcome =
        RunWizard({}, VisualStudioFound, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(OpenIdePage(window)) << ContentSource(window).toStdString();
            EXPECT_TRUE(ItemVisible(window, QStringLiteral("visualStudioBlock")));
            EXPECT_TRUE(ItemVisible(window, QStringLiteral("xcodeBlock")));
            EXPECT_FALSE(ItemVisible(window, QStringLiteral("eclipseBlock")));
            const QStringList names = AccessibleNamesOf(window);
            // The list is searched for whole names, so "Visual Studio Build Tools 2022" cannot
            // stand in for "Visual Studio 2022", nor a plain "Visual Studio 2017" for the one
            // marked incomplete.
            for (const char* expected :
                 {"Visual Studio 2019", "Visual Studio 2022", "Visual Studio Build Tools 2022",
                  "Visual Studio 2017 (incomplete installation)",
                  "Visual Studio 2026 (not found on machine)"}) {
                EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;
            }
            SaveScreenshot(window, QStringLiteral("ide-visual-studio"));

            // The mark is the engine's: a click asks for the opposite, the engine's signal sets it.
            const QString vs2022 = QStringLiteral("ideVersion0-2022");
            // The digit before the dash tells the two products apart: 2022 exists both as Visual
            // Studio (0) and as Build Tools (1).
            ClickItem(window, *FindItem(window, vs2022));
            EXPECT_TRUE(WaitUntil([&] { return Checked(window, vs2022); }));
            EXPECT_TRUE(engine->selectedVisualStudio.contains(QStringLiteral("2022")));
            ClickItem(window, *FindItem(window, vs2022));
            EXPECT_TRUE(WaitUntil([&] { return !Checked(window, vs2022); }));
            // The second argument is the requested state, so 0 records the click that took the
            // mark away.
            EXPECT_TRUE(engine->calls.contains(QStringLiteral("SetVisualStudioVersionSelected(2022,0)")));

            // An incomplete installation is shown, but cannot be chosen.
            const int before = engine->calls.size();
            ClickItem(window, *FindItem(window, QStringLiteral("ideVersion0-2017")));
            // A click without effect gives nothing to wait for, so a fixed pause lets a late
            // engine call arrive before the count is compared.
            QTest::qWait(100);
            // The count covers all recorded calls, so a call other than a selection would fail
            // this as well.
            EXPECT_EQ(engine->calls.size(), before) << Calls(engine).toStdString();

            // Space chooses the Build Tools.
            QQuickItem* buildTools = FindItem(window, QStringLiteral("ideVersion1-2022"));
            // Keys go to the item with the active focus, so without this the space would not reach
            // the Build Tools.
            buildTools->forceActiveFocus();
            PressKey(window, Qt::Key_Space);
            EXPECT_TRUE(WaitUntil([&] { return buildTools->property("checked").toBool(); }));
            EXPECT_TRUE(engine->selectedBuildTools.contains(QStringLiteral("2022")));
            SaveScreenshot(window, QStringLiteral("ide-visual-studio-chosen"));

            ClickItem(window, *FindItem(window, QStringLiteral("forwardButton")));
            // The success popup marks the end of the installation, so the engine's calls are read
            // after it.
            ASSERT_TRUE(WaitUntil([&] { return PopupVisible(window, "SuccessPopup"); }))
                << ContentSource(window).toStdString() << " " << Calls(engine).toStdString();
            QMetaObject::invokeMethod(PopupNamed(window, "SuccessPopup"), "close");
            // After the page only the checks before the installation: those after the selection came before
            // it.
            EXPECT_EQ(engine->calls.filter(QStringLiteral("CheckPrerequisites(")),
                      (QStringList{CheckRecord(DataModel::PreRequisiteSequence::AfterLoading),
                                   CheckRecord(DataModel::PreRequisiteSequence::AfterComponentSelection),
                                   CheckRecord(DataModel::PreRequisiteSequence::BeforeInstall)}))
                << Calls(engine).toStdString();
            EXPECT_TRUE(engine->calls.contains(QStringLiteral("StartInstallation")));
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'IDEIntegration->forward'")));
}

// Eclipse with an embedded copy, on a machine that asks for the consent; the engine refuses one path.
void EclipseWanted(FakeInstaller& engine)
{
    // With the consent fields set below, forward leads to the consent page in the test instead of
    // starting the installation.
    ThreeComponents(engine);
    engine.bramoNetwork = false;
    engine.consent = InstallClient::UlvenorConsentStatus::Unknown;
    engine.ides = {IDEType::Eclipse};
    engine.eclipseAvailable = true;
    engine.embeddedEclipse = true;
    // Both ends are included here, so 4.20 and 4.30 themselves belong to the range.
    engine.eclipseRanges = {Core::VersionRange(QStringLiteral("[4.20,4.30]"))};
    // This has to stay equal to the path the test types to be refused; the other path it types,
    // "/opt/eclipse", is accepted.
    engine.eclipseRejection = QStringLiteral("/opt/no-eclipse");
    engine.eclipseRejectionMessage = QStringLiteral("The Eclipse folder /opt/no-eclipse was not found.");
}

// Control+A selects what the field holds, so the typed path replaces it. Without that,
// "/opt/eclipse" typed after a kept "/opt/no-eclipse" would give "/opt/no-eclipse/opt/eclipse".
// Return ends the entry.
void TypePath(QQuickWindow& window, QQuickItem& field, const QString& path)
{
    field.forceActiveFocus();
    PressKey(window, Qt::Key_A, Qt::ControlModifier);
    TypeText(window, path);
    PressKey(window, Qt::Key_Return);
}

// Forward follows the source and the path through the whole test: enabled for skip, disabled for
// custom without a path, still disabled after the rejection, enabled for embedded, disabled again
// back at custom, and enabled once a path is accepted.
TEST(IdeIntegrationPageTest, ACustomEclipseNeedsAPathTheEngineAcceptsAndARejectionShowsUntilTheSourceChanges)
{
    LogCapture log;
    const WizardOutcome outcome =
        RunWizard({}, EclipseWanted, [&](WizardExecutor& executor, QQuickWindow& window) {
            FakeInstaller* engine = executor.Engine();
            CloseAtEnd closer{window};
            ASSERT_TRUE(OpenIdePage(window)) << ContentSource(window).toStdString();
            EXPECT_FALSE(ItemVisible(window, QStringLiteral("visualStudioBlock")));
            EXPECT_TRUE(ItemVisible(window, QStringLiteral("eclipseBlock")));
            EXPECT_TRUE(ItemVisible(window, QStringLiteral("eclipseEmbeddedChoice")));
            // Skipping is the choice at the start, so the page can be left at once and the path
            // field is disabled.
            EXPECT_TRUE(Checked(window, QStringLiteral("eclipseSkipChoiceBox")));
            QQuickItem* forward = FindItem(window, QStringLiteral("forwardButton"));
            QQuickItem* field = FindItem(window, QStringLiteral("eclipsePathField"));
            QQuickItem* error = FindItem(window, QStringLiteral("eclipsePathError"));
            ASSERT_TRUE(forward && field && error);
            EXPECT_TRUE(forward->isEnabled());
            EXPECT_FALSE(field->isEnabled());

            // The custom source without a path holds the page.
            ClickItem(window, *FindItem(window, QStringLiteral("eclipseCustomChoiceBox")));
            // The mark is awaited before the plain checks below, which read the state once and do
            // not wait.
            ASSERT_TRUE(WaitUntil([&] { return Checked(window, QStringLiteral("eclipseCustomChoiceBox")); }));
            EXPECT_EQ(engine->eclipseSource, DataModel::EclipseSource::Custom);
            EXPECT_FALSE(Checked(window, QStringLiteral("eclipseSkipChoiceBox")));
            EXPECT_TRUE(field->isEnabled());
            EXPECT_FALSE(forward->isEnabled());
            SaveScreenshot(window, QStringLiteral("ide-eclipse-custom-empty"));

            TypePath(window, *field, QStringLiteral("/opt/no-eclipse"));
            ASSERT_TRUE(WaitUntil([&] { return error->isVisible(); }));
            // Compared with the engine's own message, so the page has to show that text unchanged.
            EXPECT_EQ(error->property("text").toString(), engine->eclipseRejectionMessage);
            EXPECT_FALSE(forward->isEnabled());
            SaveScreenshot(window, QStringLiteral("ide-eclipse-rejected"));

            // Another source clears the message; it stays away on the way back to the custom source.
            ClickItem(window, *FindItem(window, QStringLiteral("eclipseEmbeddedChoiceBox")));
            EXPECT_TRUE(WaitUntil([&] { return !error->isVisible(); }));
            EXPECT_EQ(engine->eclipseSource, DataModel::EclipseSource::Embedded);
            EXPECT_TRUE(forward->isEnabled());
            ClickItem(window, *FindItem(window, QStringLiteral("eclipseCustomChoiceBox")));
            // Forward going disabled shows that the custom source is back in force; only then does
            // a hidden error mean that the old message did not return.
            ASSERT_TRUE(WaitUntil([&] { return !forward->isEnabled(); }));
            EXPECT_FALSE(error->isVisible());

            TypePath(window, *field, QStringLiteral("/opt/eclipse"));
            ASSERT_TRUE(WaitUntil([&] { return forward->isEnabled(); }));
            EXPECT_EQ(engine->eclipsePath, QStringLiteral("/opt/eclipse"));
            EXPECT_FALSE(error->isVisible());
            SaveScreenshot(window, QStringLiteral("ide-eclipse-accepted"));

            // The consent page follows, so forward only moves on; back there the choice is kept.
            ClickItem(window, *forward);
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("Ulvenor.qml")));
            // Read after the consent page has loaded: before that, a missing record could just
            // mean that forward had not been handled yet.
            EXPECT_FALSE(engine->calls.contains(CheckRecord(DataModel::PreRequisiteSequence::BeforeInstall)));
            ClickItem(window, *FindItem(window, QStringLiteral("backButton")));
            ASSERT_TRUE(WaitForContent(window, QStringLiteral("CustomizeIDEIntegration.qml")));
            EXPECT_TRUE(Checked(window, QStringLiteral("eclipseCustomChoiceBox")));
            // The field is looked up afresh, not through the pointer taken before the page was
            // left.
            EXPECT_EQ(FindItem(window, QStringLiteral("eclipsePathField"))->property("text").toString(),
                      QStringLiteral("/opt/eclipse"));
        });
    ExpectNoQmlWarnings(outcome);
    EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'IDEIntegration->forward'")));
}

TEST(IdeIntegrationPageTest, WithoutAnIntegrableInstallationThePageSaysWhyAndBackReturnsToWelcome)
{
    struct Case
    {
        // Serves both as the trace in a failure's output and as the screenshot's name, so it has
        // to differ between the cases.
        const char* name;
        QList<Version> incomplete, missing;
        QString expected;
    };
    // The first case shows that the page joins both lists in ascending order: incomplete 2022 and
    // missing 2019 become "2019 or 2022". In the second case Visual Studio is still among the
    // engine's IDEs, but with no version at all the page gives the other explanation.
    const QList<Case> cases = {
        {"ide-no-visual-studio",
         {Version(QStringLiteral("2022"))},
         {Version(QStringLiteral("2019"))},
         QStringLiteral("please install Microsoft Visual Studio 2019 or 2022. Otherwise ignore")},
        {"ide-nothing-to-integrate",
         {},
         {},
         QStringLiteral("None of the selected components support IDE integration.")},
    };
    for (const Case& current : cases) {
        SCOPED_TRACE(current.name);
        // A new capture for each case, so that a line logged in the first run cannot satisfy the
        // check of the second.
        LogCapture log;
        const WizardOutcome outcome = RunWizard(
            {},
            [&](FakeInstaller& engine) {
                ThreeComponents(engine);
                engine.ides = {IDEType::VisualStudio};
                engine.incompleteVisualStudio = current.incomplete;
                engine.missingVisualStudio = current.missing;
            },
            [&](WizardExecutor&, QQuickWindow& window) {
                CloseAtEnd closer{window};
                ASSERT_TRUE(OpenIdePage(window)) << ContentSource(window).toStdString();
                EXPECT_FALSE(ItemVisible(window, QStringLiteral("ideQuestion")));
                QQuickItem* note = FindItem(window, QStringLiteral("noIntegrationText"));
                ASSERT_NE(note, nullptr);
                EXPECT_TRUE(note->isVisible());
                // The expected text is a fragment of the note, hence the search within it instead
                // of a comparison.
                EXPECT_TRUE(note->property("text").toString().contains(current.expected))
                    << note->property("text").toString().toStdString();
                // Having nothing to integrate does not hold the page, unlike a custom Eclipse
                // without a path.
                EXPECT_TRUE(FindItem(window, QStringLiteral("forwardButton"))->isEnabled());
                SaveScreenshot(window, QLatin1String(current.name));

                ClickItem(window, *FindItem(window, QStringLiteral("backButton")));
                EXPECT_TRUE(WaitForContent(window, QStringLiteral("WelcomePage.qml")));
            });
        ExpectNoQmlWarnings(outcome);
        EXPECT_TRUE(log.Contains(QStringLiteral("User action lock is acquired for 'IDEIntegration->back'")));
    }
}

} // namespace
} // namespace BramoInstaller::TestSupport
