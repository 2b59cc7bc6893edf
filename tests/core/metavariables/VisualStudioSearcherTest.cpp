/*
 * Checks how Visual Studio instances described on disk turn into variables per release. Tests
 * write instance files below a temporary system root, ask for one variable to make the searcher
 * run, and then read the others it defined along the way. Two groups behave differently: the
 * installation variables are all defined by one request, whereas the running variables need a
 * request of their own, which compares running processes with the instances. Instance files and
 * processes must be in place before the first request, because later reads see stored values.
 */
#include "core/metavariables/VisualStudioSearcher.h"
#include "core/constants/NameConstants.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunningCopy.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/VisualStudioInstanceFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Constants;
using MetaVariables::MetaVariablesManager;
using MetaVariables::VisualStudioSearcher;
using namespace BramoInstaller::TestSupport;

namespace {

/// A machine whose Visual Studio instances a test describes, and an environment with the searcher on it.
class VisualStudioSearcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(Instances());
        // Adding the searcher reads nothing that the tests rely on yet, so they can still write
        // their instance files afterwards.
        environment->AddSearcher(std::make_shared<VisualStudioSearcher>(environment.get()));
    }

    QString Instances() const { return root.Path("var/lib/bramo/visualstudio/instances"); }

    VisualStudioTestInstance Instance(const QString& id, const QString& version)
    {
        VisualStudioTestInstance instance;
        instance.instanceId = id;
        instance.installationVersion = version;
        instance.displayName = id;
        instance.installationPath = programs.filePath(id);
        // Named after the instance, at its start: a program whose path cannot be read (another account's,
        // without the right to trace it) is matched by its name, cut to 15 characters, so programs of
        // parallel tests must not share one.
        instance.productPath = "Common7/IDE/" + id + "-devenv";
        return instance;
    }

    // Value may run the searcher, whereas Known passes true and reads only what is already
    // defined. Asking with Value once and with Known afterwards proves that one run defined
    // everything.
    QVariant Value(const QString& name) { return environment->GetValue(name, false); }
    QVariant Known(const QString& name) { return environment->GetValue(name, true); }

    TempSystemRoot root;
    // Not below a folder named after this test program: while parallel copies of it exit, their paths
    // cannot be read and they are matched by name.
    QTemporaryDir programs{QDir::tempPath() + "/bramo-vs-XXXXXX"};
    std::shared_ptr<MetaVariablesManager> environment = std::make_shared<MetaVariablesManager>();
};

TEST_F(VisualStudioSearcherTest, WithoutInstancesEveryVariableButTheRunningOnesIsDefinedWithItsInitialValue)
{
    EXPECT_EQ(Value(VS2022_Installed), false);
    for (const QString& prefix : VisualStudioVersionNames) {
        EXPECT_EQ(Known(prefix + InstalledSuffix), false);
        EXPECT_EQ(Known(prefix + InstallDirSuffix), QString());
        EXPECT_EQ(Known(prefix + BuildToolsSuffix + VcInstalledSuffix), false);
        EXPECT_EQ(Known(prefix + DevenvSuffix), QString());
        // Null means undefined, not false: asking for VS2022_Installed does not look at processes.
        EXPECT_TRUE(Known(prefix + RunningSuffix).isNull());
    }
    EXPECT_TRUE(Known(VS_Running_OtherUsers).isNull());
}

TEST_F(VisualStudioSearcherTest, AMissingInstanceStoreLeavesTheInitialValues)
{
    // SetUp created the folder, so it is removed again to get a machine without an instance store.
    QDir(Instances()).removeRecursively();
    LogCapture log;
    EXPECT_EQ(Value(VS2019_IsComplete), false);
    EXPECT_TRUE(log.Messages().contains("<VisualStudioDetector> failed to load configuration library"));
    EXPECT_TRUE(log.Messages().contains(
        "<MetaVariablesManager> Searcher 'VisualStudioSearcher' is called for var 'VS2019_IsComplete'"));
}

TEST_F(VisualStudioSearcherTest, ACompleteBuildTools2019InstanceWithTheCppToolsCountsAsBuildTools)
{
    VisualStudioTestInstance tools = Instance("buildtools", "16.11.34931.43");
    // The product id makes this a build tools instance, and the major version 16 of 16.11 places
    // it in the 2019 release.
    tools.productId = "Microsoft.VisualStudio.Product.BuildTools";
    tools.packages = {"Microsoft.VisualCpp.Tools.Core.x86"};
    WriteVisualStudioInstance(Instances(), tools);

    EXPECT_EQ(Value(VS2019_BuildTools_Installed), true);
    EXPECT_EQ(Known(VS2019_BuildTools_InstallDir), tools.installationPath);
    EXPECT_EQ(Known(VS2019_BuildTools_VC_Installed), true);
    EXPECT_EQ(Known(VS2019_BuildTools_VC_InstallDir), tools.installationPath);
    EXPECT_EQ(Known(VS2019_IsComplete), true);
    // The internal variable counts any instance of the release, while VS2019_Installed stays false
    // because build tools are not an IDE.
    EXPECT_EQ(Known(VS2019_InstalledInternal), true);
    EXPECT_EQ(Known(VS2019_Installed), false);
    EXPECT_EQ(Known(VS2019_VC_Installed), false);
    EXPECT_EQ(Known(VS2019_Devenv), QString());
}

TEST_F(VisualStudioSearcherTest, IdeInstancesSetTheirReleasesVariables)
{
    // The major version chooses the release: 17 is 2022, 15 is 2017 and 18 is 2026. For 19 there
    // is no known release.
    VisualStudioTestInstance incomplete = Instance("a-incomplete2022", "17.9.1");
    incomplete.isComplete = false;
    WriteVisualStudioInstance(Instances(), incomplete);
    VisualStudioTestInstance withExecutable = Instance("b-ide2017", "15.9.3");
    withExecutable.packages = {"Microsoft.VisualStudio.Component.VC.CoreIde"};
    WriteVisualStudioInstance(Instances(), withExecutable);
    const QString devenv = withExecutable.installationPath + "/" + withExecutable.productPath;
    // QFile::copy does not create folders, so the parent must exist first.
    QDir().mkpath(QFileInfo(devenv).path());
    QFile::copy("/bin/true", devenv);
    VisualStudioTestInstance withoutExecutable = Instance("c-ide2026", "18.0.1");
    WriteVisualStudioInstance(Instances(), withoutExecutable);
    WriteVisualStudioInstance(Instances(), Instance("d-future", "19.0.0"));

    // The incomplete instance is noted internally but does not count as an installed IDE.
    EXPECT_EQ(Value(VS2022_InstalledInternal), true);
    EXPECT_EQ(Known(VS2022_IsComplete), false);
    EXPECT_EQ(Known(VS2022_Installed), false);

    EXPECT_EQ(Known(VS2017_Installed), true);
    EXPECT_EQ(Known(VS2017_InstallDir), withExecutable.installationPath);
    EXPECT_EQ(Known(VS2017_VC_Installed), true);
    EXPECT_EQ(Known(VS2017_Devenv), devenv);

    EXPECT_EQ(Known(VS2026_Installed), true);
    // Its instance file names an executable that was never created, so the IDE counts as installed
    // while its devenv path stays empty.
    EXPECT_EQ(Known(VS2026_Devenv), QString());
    EXPECT_EQ(Known(VS2026_VC_Installed), false);

    // A release we do not know writes the bare names.
    EXPECT_EQ(Known("_InstalledInternal"), true);
    EXPECT_EQ(Known("_Installed"), true);
}

TEST_F(VisualStudioSearcherTest, AnIdeRunningUnderTheCurrentUserIsRunningForTheCurrentUserOnly)
{
    const VisualStudioTestInstance ide = Instance("current2019", "16.4.0");
    WriteVisualStudioInstance(Instances(), ide);
    RunningCopy devenv(ide.installationPath + "/" + ide.productPath);
    // Fatal, since without the running process the checks below would say nothing about detection.
    ASSERT_TRUE(devenv.Start());

    // A single request for one running variable also defines the other running variables of 2019
    // and the one that spans all releases.
    EXPECT_EQ(Value(VS2019_Running_OtherUsers), false);
    EXPECT_EQ(Known(VS2019_Running), true);
    EXPECT_EQ(Known(VS2019_Running_CurrentUser), true);
    EXPECT_EQ(Known(VS_Running_OtherUsers), false);
    // Uses Value because the request for 2019 need not have defined the running variables of 2022.
    EXPECT_EQ(Value(VS2022_Running), false);
}

TEST_F(VisualStudioSearcherTest, AnInstanceWithoutProductPathNeverMakesOtherProgramsLookLikeVisualStudio)
{
    VisualStudioTestInstance pathless = Instance("pathless", "16.4.0");
    // Folder plus "/" plus an empty product path leaves just the folder, and the helper started
    // below lies inside it. A comparison by leading path alone would take it for the IDE.
    pathless.productPath = "";
    WriteVisualStudioInstance(Instances(), pathless);
    // A program below the instance's folder that is no product executable.
    RunningCopy other(pathless.installationPath + "/tools/helper");
    ASSERT_TRUE(other.Start());

    EXPECT_EQ(Value(VS2019_Running), false);
    EXPECT_EQ(Known(VS2019_Running_CurrentUser), false);
}

TEST_F(VisualStudioSearcherTest, OtherAccountsCountOverEveryRelease)
{
    if (!RunningCopy::CanRunAsAnotherUser()) {
        GTEST_SKIP() << "starting a program under another account needs root";
    }
    const VisualStudioTestInstance ide2017 = Instance("other2017", "15.9.0");
    WriteVisualStudioInstance(Instances(), ide2017);
    WriteVisualStudioInstance(Instances(), Instance("other2019", "16.4.0"));
    RunningCopy devenv(ide2017.installationPath + "/" + ide2017.productPath);
    ASSERT_TRUE(devenv.StartAsAnotherUser());

    // The process belongs to the 2017 instance, yet the variable without a release in its name
    // becomes true.
    EXPECT_EQ(Value(VS_Running_OtherUsers), true);
    EXPECT_EQ(Known(VS2017_Running), true);
    EXPECT_EQ(Known(VS2017_Running_CurrentUser), false);
    EXPECT_EQ(Known(VS2019_Running), false);

    // Asking about another release still reports the account that runs 2017.
    environment->ResetValues();
    EXPECT_EQ(Value(VS2019_Running), false);
    // The two variables differ here: no other account runs 2019, but one runs some release.
    EXPECT_EQ(Known(VS2019_Running_OtherUsers), false);
    EXPECT_EQ(Known(VS_Running_OtherUsers), true);
}

} // namespace
