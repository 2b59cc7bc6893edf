/*
 * Checks how the Visual Studio Running prerequisite turns the state of an environment into
 * results. Most tests seed a MetaVariablesManager by hand, call Execute and read the returned
 * hash, in which each checked id maps to a result and a null result means the id passed. The last
 * test seeds nothing and lets a VisualStudioSearcher find a process that really runs. A LogCapture
 * has to exist before the call whose log lines are asserted.
 */
#include "core/prerequisites/PreRequisiteVisualStudioRunning.h"
#include "core/constants/NameConstants.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/VisualStudioSearcher.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunningCopy.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/VisualStudioInstanceFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Constants;
using DataModel::IDE;
using DataModel::PreRequisiteSequence;
using MetaVariables::MetaVariablesManager;
using PreRequisiteManager::PreRequisiteResult;
using PreRequisiteManager::PreRequisiteVisualStudioRunning;
using namespace BramoInstaller::TestSupport;

namespace {

// Shared by the releases rather than tied to a year. Execute reports it beside the per-release
// ids, although GetPreRequisiteIds does not list it.
const QString OtherUsers = "visualStudioRunning.OtherUsers";

TEST(PreRequisiteVisualStudioRunning, RepeatedAndUnsupportedReleasesGiveOneIdEach)
{
    // The second VS2019 collapses into the first and VS2015 gives no id, so three entries leave
    // just visualStudioRunning.2019.
    PreRequisiteVisualStudioRunning check({}, {IDE::VS2019, IDE::VS2019, IDE::VS2015});
    EXPECT_EQ(check.GetName(), "Visual Studio Running");
    EXPECT_EQ(check.GetPreRequisiteIds(Core::InstallMode::Install, PreRequisiteSequence::BeforeInstall),
              QSet<QString>{"visualStudioRunning.2019"});
    EXPECT_TRUE(
        check.GetPreRequisiteIds(Core::InstallMode::Install, PreRequisiteSequence::AfterLoading).isEmpty());
    EXPECT_TRUE(PreRequisiteVisualStudioRunning({}, {})
                    .GetPreRequisiteIds(Core::InstallMode::Install, PreRequisiteSequence::BeforeInstall)
                    .isEmpty());

    MetaVariablesManager environment;
    LogCapture log;
    // Nothing is set in this environment, so the shared id is present but its result is null: a
    // check that ran and passed still leaves an entry.
    const QHash<QString, PreRequisiteResult> results =
        check.Execute(environment, Core::InstallMode::Modify, PreRequisiteSequence::BeforeInstall, {});
    EXPECT_EQ(QSet<QString>(results.keyBegin(), results.keyEnd()),
              QSet<QString>({"visualStudioRunning.2019", OtherUsers}));
    EXPECT_TRUE(results.value(OtherUsers).IsNull());
    EXPECT_TRUE(log.Messages().contains("Check for 'VSsers' running under other users."));
}

TEST(PreRequisiteVisualStudioRunning, ResultsFollowWhoRunsWhichRelease)
{
    struct Case
    {
        const char* label;
        IDE release;
        Core::InstallMode mode;
        bool silent;
        bool running;
        bool currentUser;
        bool otherUsers;
        // Left empty when no failure is expected. No result key equals it then, so the loop below
        // demands a null result for both ids.
        QString failedId;
        QString title;
        QString description;
    };
    // In the first case 2022 runs, but not for the current user, so visualStudioRunning.2022
    // passes and the shared id fails with an empty Version in its title. In the second the current
    // user runs 2017, so the year's own id fails, the title carries 2017, and ConsoleMode selects
    // the Silent description.
    const QList<Case> cases = {
        {"2022 only under another account", IDE::VS2022, Core::InstallMode::Install, false, true, false, true,
         OtherUsers, "[PreRequisiteVisualStudioRunningTitle|Version[]]",
         "[PreRequisiteVisualStudioRunningDescriptionInstallationUnderAnotherUser]"},
        {"2017 under the current user, silent repair", IDE::VS2017, Core::InstallMode::Repair, true, true,
         true, false, "visualStudioRunning.2017", "[PreRequisiteVisualStudioRunningTitle|Version[2017]]",
         "[PreRequisiteVisualStudioRunningDescriptionRepairSilent|Version[2017]]"},
        {"nothing running", IDE::VS2026, Core::InstallMode::Remove, false, false, false, false, {}, {}, {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        // Releases other than VS2022 and VS2017 fall through to 2026, so a case for a further
        // release needs its own branch here or it would seed the wrong variables.
        const QString year = entry.release == IDE::VS2022   ? "2022"
                             : entry.release == IDE::VS2017 ? "2017"
                                                            : "2026";
        MetaVariablesManager environment;
        environment.SetValue("ConsoleMode", entry.silent);
        // The variable name is put together from prefix, year and suffix, and must match the
        // release handed to the check below.
        environment.SetValue(VisualStudioPrefix + year + RunningSuffix, entry.running);
        environment.SetValue(VisualStudioPrefix + year + RunningCurrentUserSuffix, entry.currentUser);
        environment.SetValue(VS_Running_OtherUsers, entry.otherUsers);
        LogCapture log;

        PreRequisiteVisualStudioRunning check({}, {entry.release});
        const QHash<QString, PreRequisiteResult> results =
            check.Execute(environment, entry.mode, PreRequisiteSequence::BeforeInstall, {});
        // One id for the single release plus the shared one. Stopping here on another size keeps
        // the loop from passing over an empty hash.
        ASSERT_EQ(results.size(), 2);
        for (auto it = results.cbegin(); it != results.cend(); ++it) {
            if (it.key() != entry.failedId) {
                EXPECT_TRUE(it.value().IsNull()) << it.key().toStdString();
                continue;
            }
            EXPECT_EQ(it.value().GetId(), entry.failedId);
            EXPECT_EQ(it.value().GetType(), DataModel::PreRequisiteType::CriticalRetry);
            EXPECT_EQ(it.value().GetPreRequisiteTitle(), entry.title);
            EXPECT_EQ(it.value().GetPreRequisiteDescription(), entry.description);
            EXPECT_TRUE(log.Messages().contains(
                QString("PreRequisite for Visual Studio running with id = [%1] failed").arg(entry.failedId)));
        }
    }
}

TEST(PreRequisiteVisualStudioRunning, OtherModesAndSkippedIdsCheckNothing)
{
    MetaVariablesManager environment;
    // Set to true so that an empty result below comes from the mode or the skipped id, not from a
    // quiet environment.
    environment.SetValue(VS_Running_OtherUsers, true);
    PreRequisiteVisualStudioRunning check({}, {IDE::VS2022});
    LogCapture log;
    EXPECT_TRUE(
        check.GetPreRequisiteIds(Core::InstallMode::Download, PreRequisiteSequence::BeforeInstall).isEmpty());
    EXPECT_TRUE(
        check.Execute(environment, Core::InstallMode::Download, PreRequisiteSequence::BeforeInstall, {})
            .isEmpty());
    // The id is logged even in Download mode, while the begin line of the actual check must be
    // absent.
    EXPECT_TRUE(log.Messages().contains("Checked id = [visualStudioRunning.2022]"));
    EXPECT_FALSE(log.Contains("begin [PreRequisiteVisualStudioRunning]"));

    // The last argument names ids to leave out. The shared id would fail here, yet it has to be
    // missing from the hash altogether, leaving only the 2022 entry.
    const QHash<QString, PreRequisiteResult> results = check.Execute(
        environment, Core::InstallMode::Install, PreRequisiteSequence::BeforeInstall, {OtherUsers});
    EXPECT_EQ(results.keys(), QList<QString>{"visualStudioRunning.2022"});
}

TEST(PreRequisiteVisualStudioRunning, ARunningIdeFoundByTheSearcherAsksForARetry)
{
    TempSystemRoot root;
    VisualStudioTestInstance ide;
    ide.instanceId = "community2019";
    // Major version 16 is Visual Studio 2019, which is why the VS2019 variables and id are
    // expected below.
    ide.installationVersion = "16.11.5";
    // Not below a folder named after this test program, which parallel copies of it would match.
    QTemporaryDir programs(QDir::tempPath() + "/bramo-vs-XXXXXX");
    ide.installationPath = programs.filePath("2019");
    ide.productPath = "Common7/IDE/retry-devenv"; // a name no other test program runs under
    WriteVisualStudioInstance(root.Path("var/lib/bramo/visualstudio/instances"), ide);
    auto environment = std::make_shared<MetaVariablesManager>();
    // The searcher receives a plain pointer to the manager it is added to, so the manager has to
    // stay alive while the searcher is used.
    environment->AddSearcher(std::make_shared<MetaVariables::VisualStudioSearcher>(environment.get()));
    // The copy runs from the path described in the instance file, and must be up before Execute,
    // since the running state is looked up from there.
    RunningCopy devenv(ide.installationPath + "/" + ide.productPath);
    ASSERT_TRUE(devenv.Start());

    PreRequisiteVisualStudioRunning check({}, {IDE::VS2019});
    const QHash<QString, PreRequisiteResult> results =
        check.Execute(*environment, Core::InstallMode::Install, PreRequisiteSequence::BeforeInstall, {});
    EXPECT_EQ(environment->GetValue(VS2019_Running, true), true);
    EXPECT_EQ(environment->GetValue(VS2019_Running_CurrentUser, true), true);
    const PreRequisiteResult failed = results.value("visualStudioRunning.2019");
    ASSERT_FALSE(failed.IsNull());
    EXPECT_EQ(failed.GetType(), DataModel::PreRequisiteType::CriticalRetry);
    EXPECT_TRUE(results.value(OtherUsers).IsNull());
}

} // namespace
