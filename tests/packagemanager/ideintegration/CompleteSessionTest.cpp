#include "core/platform/VisualStudioSetup.h"
#include "tests/packagemanager/ideintegration/IdeStandIns.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/RunningCopy.h"
#include "tests/support/TextFile.h"
#include "tests/support/VisualStudioInstanceFile.h"

#include <gtest/gtest.h>

#include <QFile>

namespace BramoInstaller::TestSupport {
namespace {

// The leading arguments shared by the expected director calls; listing, removal and installation
// differ in what follows.
const QString Director = QStringLiteral("-nosplash -application org.eclipse.equinox.p2.director");

/// The complete-session run of Mervik over a session manifest that earlier runs of the session left in
/// the log folder, against stand-ins of Eclipse and of the VSIX installer. The log folder lies in the
/// machine's temporary folder, where LatestLog looks.
class CompleteSessionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }

    /// Writes the session "S" with the given groups and runs the complete-session action for it.
    ProcessResult Complete(const QString& groups)
    {
        // Id and version appear both in the file name and in the JSON, and the two have to be
        // changed together. Groups are put in behind a comma of their own, so an empty text still
        // leaves a valid object.
        WriteFile(Path("tmp/session/S,v=1.0.json"),
                  QStringLiteral(R"({"id": "S", "version": "1.0", "type": "sessionmanifest"%1})")
                      .arg(groups.isEmpty() ? QString() : QStringLiteral(", ") + groups)
                      .toUtf8());
        // The run gets the session id and the folder but no version, so it has to find
        // "S,v=1.0.json" from these two.
        return mervik.Run({QStringLiteral("--action"), QStringLiteral("complete-session"),
                           QStringLiteral("--session"), QStringLiteral("S"), QStringLiteral("--log-dir"),
                           Path("tmp/session")});
    }

    // Both lists are JSON objects already joined by commas, and an empty text gives an empty
    // array. The three texts are filled in by one arg call, so a percent sign followed by a digit
    // inside one of them is not taken for a placeholder.
    static QString EclipseGroup(const QString& path, const QString& install,
                                const QString& remove = QString())
    {
        return QStringLiteral(R"("eclipse": {"path": "%1", "install": [%2], "remove": [%3]})")
            .arg(path, install, remove);
    }

    // The needs text lands inside the dependencies array, whereas extra is appended behind it as
    // it stands and therefore has to begin with a comma, as the result of Years does.
    static QString Install(const QString& id, const QString& version, const QString& file,
                           const QString& needs = QString(), const QString& extra = QString())
    {
        return QStringLiteral(R"({"id": "%1", "version": "%2", "fileName": "%3", "dependencies": [%4]%5})")
            .arg(id, version, file, needs, extra);
    }

    // Ranges use interval notation: "[1.0,2.0)" takes in 1.0 and 1.5.0 but not 2.0.
    static QString Needs(const QString& id, const QString& range)
    {
        return QStringLiteral(R"({"id": "%1", "version": "%2"})").arg(id, range);
    }

    static QString Remove(const QString& id, const QString& range, const QString& extra = QString())
    {
        return QStringLiteral(R"({"id": "%1", "version": "%2"%3})").arg(id, range, extra);
    }

    // The years come with their JSON quotes, so "\"2019\"" becomes , "vsVersion": ["2019"] with
    // the leading comma that Install and Remove need.
    static QString Years(const QString& years) { return QStringLiteral(R"(, "vsVersion": [%1])").arg(years); }

    /// A repository folder offering the one root.
    QString Repository(const QString& name, const QString& root)
    {
        const QString folder = Path("repos/") + name;
        EclipseStandIn::WriteRepository(folder, {root});
        return folder;
    }

    // The instance file has to be in place before Complete starts the run that looks for it.
    void AddStudio(const VisualStudioTestInstance& instance)
    {
        WriteVisualStudioInstance(Platform::VisualStudioSetup::InstancesDirectory(), instance);
    }

    MervikMachine mervik;
};

// The session lists c, b, a and old, but the expected call has a, old, b, c: the two without
// dependencies keep their listed order, then b follows a, and c follows b.
TEST_F(CompleteSessionTest, PluginsOfADependencyChainGoInInOrderAfterTheRemovals)
{
    EclipseStandIn eclipse(Path("eclipse"));
    // Version 1.0.0 of old.plug lies inside its removal range [0.1,2.0), while 3.1.0 of kept.plug
    // lies outside [1.0,2.0).
    eclipse.SetInstalledRoots({"old.plug/1.0.0", "kept.plug/3.1.0"});
    const QString a = Repository("a", "a.plug/1.0.0");
    const QString b = Repository("b", "b.plug/1.0.0");
    const QString c = Repository("c", "c.plug/1.0.0");
    const QString renewed = Repository("old", "old.plug/2.0.0");
    const QString install = Install("c.plug", "1.0.0", c, Needs("b.plug", "[1.0,2.0)")) + "," +
                            Install("b.plug", "1.0.0", b, Needs("a.plug", "[1.0,2.0)")) + "," +
                            Install("a.plug", "1.0.0", a) + "," + Install("old.plug", "2.0.0", renewed);
    // Three removals with three outcomes: one is carried out, one is passed over for its version
    // and one for not being installed. The last two leave a log line and do not change the exit
    // code.
    const QString remove = Remove("old.plug", "[0.1,2.0)") + "," + Remove("kept.plug", "[1.0,2.0)") + "," +
                           Remove("never.installed", "[1.0,2.0)");

    const ProcessResult result = Complete(EclipseGroup(eclipse.Executable(), install, remove));

    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // The roots are listed again after the removal, so the new version of a removed plug-in goes in.
    EXPECT_EQ(eclipse.Calls(),
              (QStringList{Director + " -listInstalledRoots", Director + " -u old.plug",
                           Director + " -listInstalledRoots",
                           Director + QStringLiteral(" -repository file:%1,file:%2,file:%3,file:%4 -i "
                                                     "a.plug,old.plug,b.plug,c.plug")
                                          .arg(a, renewed, b, c)}));
    // The list shows the order of events: kept.plug was there from the start, old.plug lost its
    // first place on removal and came back behind a.plug with version 2.0.0.
    EXPECT_EQ(eclipse.InstalledRoots(), (QStringList{"kept.plug/3.1.0", "a.plug/1.0.0", "old.plug/2.0.0",
                                                     "b.plug/1.0.0", "c.plug/1.0.0"}));
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Version 3.1.0 of package kept.plug installed in Eclipse instance %1 does "
                       "not match version range for removal")
            .arg(eclipse.Executable())));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Package never.installed is not installed in Eclipse instance %1, cannot "
                                    "be removed")
                         .arg(eclipse.Executable())));
    // A session without Visual Studio work does not look for Visual Studio.
    EXPECT_FALSE(log.contains(QStringLiteral("<VisualStudioDetector>")));
}

TEST_F(CompleteSessionTest, AMissingRepositoryIsReportedAndFailsTheSession)
{
    EclipseStandIn eclipse(Path("eclipse"));
    const QString present = Repository("present", "present.plug/1.0.0");
    // Just a path; no repository is written there, in contrast to the one above.
    const QString missing = Path("repos/missing");
    const ProcessResult result =
        Complete(EclipseGroup(eclipse.Executable(), Install("gone.plug", "1.0.0", missing) + "," +
                                                        Install("present.plug", "1.0.0", present)));

    // The session fails although present.plug goes in: one skipped package is enough for exit code
    // 8.
    EXPECT_EQ(result.exitCode, 8);
    EXPECT_TRUE(result.standardError.contains(
        QStringLiteral("Eclipse repo file %1 is not found, package gone.plug will be skipped for integration")
            .arg(missing)
            .toUtf8()))
        << result.standardError.toStdString();
    EXPECT_TRUE(result.standardError.contains("Error: Failed to complete session ID."));
    // What could be installed still was.
    EXPECT_EQ(eclipse.InstalledRoots(), QStringList{"present.plug/1.0.0"});
}

// When the call for all three plug-ins fails, one call per plug-in follows. The plug-in that
// cannot be installed stands in the middle, so third.plug shows that the retries go on after a
// failure.
TEST_F(CompleteSessionTest, AFailedCombinedInstallIsRetriedPluginByPlugin)
{
    EclipseStandIn eclipse(Path("eclipse"));
    eclipse.FailCombinedInstalls();
    const QString first = Repository("first", "first.plug/1.0.0");
    // This repository does not offer what it is named for: only its own call fails.
    const QString wrong = Repository("wrong", "other.plug/1.0.0");
    const QString third = Repository("third", "third.plug/1.0.0");
    const ProcessResult result =
        Complete(EclipseGroup(eclipse.Executable(), Install("first.plug", "1.0.0", first) + "," +
                                                        Install("wrong.plug", "1.0.0", wrong) + "," +
                                                        Install("third.plug", "1.0.0", third)));

    EXPECT_EQ(result.exitCode, 8);
    // Listed on opening and again before installing.
    EXPECT_EQ(eclipse.Calls().mid(2),
              (QStringList{Director + QStringLiteral(" -repository file:%1,file:%2,file:%3 -i "
                                                     "first.plug,wrong.plug,third.plug")
                                          .arg(first, wrong, third),
                           Director + QStringLiteral(" -repository file:%1 -i first.plug").arg(first),
                           Director + QStringLiteral(" -repository file:%1 -i wrong.plug").arg(wrong),
                           Director + QStringLiteral(" -repository file:%1 -i third.plug").arg(third)}));
    // wrong.plug is missing here and accounts for the exit code 8 above; the failure of the
    // combined call left nothing behind.
    EXPECT_EQ(eclipse.InstalledRoots(), (QStringList{"first.plug/1.0.0", "third.plug/1.0.0"}));
}

// Three cases in one session: base.plug 1.5.0 is installed and within [1.0,2.0), missing.plug is
// neither installed nor part of the session, and needs.held depends on a plug-in that is itself
// held back.
TEST_F(CompleteSessionTest, AnUnmetOutsideDependencyHoldsBackThePluginAndItsDependants)
{
    EclipseStandIn eclipse(Path("eclipse"));
    eclipse.SetInstalledRoots({"base.plug/1.5.0"});
    const QString install = Install("needs.base", "1.0.0", Repository("nb", "needs.base/1.0.0"),
                                    Needs("base.plug", "[1.0,2.0)")) +
                            "," +
                            Install("needs.missing", "1.0.0", Repository("nm", "needs.missing/1.0.0"),
                                    Needs("missing.plug", "[1.0,2.0)")) +
                            "," +
                            Install("needs.held", "1.0.0", Repository("nh", "needs.held/1.0.0"),
                                    Needs("needs.missing", "[1.0,2.0)"));

    const ProcessResult result = Complete(EclipseGroup(eclipse.Executable(), install));

    // Holding a plug-in back for an unmet dependency is no failure, unlike a repository that is
    // not found, which ends with 8.
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(eclipse.InstalledRoots(), (QStringList{"base.plug/1.5.0", "needs.base/1.0.0"}));
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Dependency with id missing.plug was not found. Package needs.missing will "
                       "not be installed in Eclipse instance ")));
    // needs.missing is in the session, yet it counts as not found for its dependant once it has
    // been held back.
    EXPECT_TRUE(
        log.contains(QStringLiteral("Dependency with id needs.missing was not found. Package needs.held will "
                                    "not be installed in Eclipse instance ")));
}

TEST_F(CompleteSessionTest, WithoutASessionTheRunEndsWithTheIdeIntegrationCode)
{
    // Complete passes a session with every call, so the arguments are spelled out here without
    // one.
    const ProcessResult result = mervik.Run({QStringLiteral("--action"), QStringLiteral("complete-session"),
                                             QStringLiteral("--log-dir"), Path("tmp/session")});
    EXPECT_EQ(result.exitCode, 8);
    EXPECT_TRUE(
        result.standardError.contains("Error: No 'Session' parameter is passed to complete ide integration"))
        << result.standardError.toStdString();
}

TEST_F(CompleteSessionTest, AnEclipseThatIsNotThereChangesNothingAndSucceeds)
{
    const ProcessResult result = Complete(EclipseGroup(
        Path("no-eclipse/eclipse"), Install("a.plug", "1.0.0", Repository("a", "a.plug/1.0.0"))));
    // An Eclipse that cannot be queried is logged and passed over, even though the session has a
    // plug-in for it.
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral("<IDEIntegration><Eclipse>: Cannot get components information from ") +
        Path("no-eclipse/eclipse")));
}

/// A Visual Studio 2019 Professional instance with one extension installed.
class StudioSessionTest : public CompleteSessionTest
{
protected:
    void SetUp() override
    {
        // The base check comes first, since the paths below are taken from the machine it
        // verifies.
        CompleteSessionTest::SetUp();
        studio = Path("vs/Professional");
        // The product id ending in Professional and the version 16.11.5 come back in
        // InstanceArguments as /skuName:Pro and /skuVersion:16.11.5. The extension old.ext has to
        // be listed as installed for the removal in Group to have a target.
        AddStudio({QStringLiteral("pro2019"),
                   QStringLiteral("16.11.5"),
                   QStringLiteral("Visual Studio Professional 2019"),
                   studio,
                   QStringLiteral("Microsoft.VisualStudio.Product.Professional"),
                   QStringLiteral("Common7/IDE/devenv"),
                   true,
                   true,
                   0xFFFFFFFF,
                   {QStringLiteral("old.ext")}});
        // Both installs in Group name this file, so later.ext is not held back for want of its
        // file but for its year.
        WriteFile(Path("vsix/new.vsix"), "extension");
    }

    // One removal and one installation apply to the 2019 instance, and a second installation is
    // meant for 2022. A run therefore makes two calls when both succeed at the first try.
    QString Group()
    {
        const QString install =
            Install("new.ext", "1.0.0", Path("vsix/new.vsix"), QString(), Years("\"2019\"")) + "," +
            Install("later.ext", "1.0.0", Path("vsix/new.vsix"), QString(), Years("\"2022\""));
        return QStringLiteral(R"("visualStudio": {"install": [%1], "remove": [%2]})")
            .arg(install, Remove("old.ext", "[0.1,2.0)", Years("\"2019\"")));
    }

    // The part common to installing and removing; the tests append one last argument, either the
    // path of the VSIX file or /u: with the extension id.
    QStringList InstanceArguments() const
    {
        return {"/q", "/appidinstallpath:" + studio + "/Common7/IDE/devenv", "/appidname:Visual Studio",
                "/skuName:Pro", "/skuVersion:16.11.5"};
    }

    QString studio;
};

TEST_F(StudioSessionTest, AProfessional2019InstanceGetsItsSkuArgumentsAndOnlyIts2019Actions)
{
    VsixInstallerStandIn installer(studio);
    const ProcessResult result = Complete(Group());

    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // The whole list is compared, so this also fixes that the removal comes before the
    // installation and that no call is made for later.ext.
    EXPECT_EQ(installer.Calls(),
              (QList<QStringList>{InstanceArguments() + QStringList{"/u:old.ext"},
                                  InstanceArguments() + QStringList{Path("vsix/new.vsix")}}));
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral(
        "<IDEIntegration><VisualStudio>: Package later.ext should not be modified in VS instance pro2019")));
}

TEST_F(StudioSessionTest, EachCallAcceptsItsOwnSuccessCodes)
{
    const struct
    {
        int installCode;
        int removeCode;
        int exitCode;
        int removeCalls;
        int installCalls;
    } cases[] = {
        {1001, 0, 0, 1, 1},
        {0, 1002, 0, 1, 1},
        // 1001 is no success for a removal, nor 1002 for an installation: each is tried twice.
        {0, 1001, 8, 2, 1},
        {1002, 0, 8, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "install " << c.installCode << ", remove " << c.removeCode);
        // The cases share one studio folder, and calls left from an earlier case would add to the
        // next: the second would count two of each instead of one.
        QFile::remove(studio + "/Common7/IDE/vsix-calls");
        VsixInstallerStandIn installer(studio);
        installer.SetExitCodes(c.installCode, c.removeCode);
        const ProcessResult result = Complete(Group());
        EXPECT_EQ(result.exitCode, c.exitCode) << result.standardError.toStdString();
        int removeCalls = 0;
        int installCalls = 0;
        for (const QStringList& call : installer.Calls()) {
            // The last argument tells the kinds apart: a removal ends with /u:old.ext, an
            // installation with a file path.
            ++(call.last().startsWith("/u:") ? removeCalls : installCalls);
        }
        EXPECT_EQ(removeCalls, c.removeCalls);
        EXPECT_EQ(installCalls, c.installCalls);
    }
}

// The processes to be ended are found by their place under the instance folder, not by being the
// IDE itself: the helper lies in another subfolder and has to end as well.
TEST_F(StudioSessionTest, TheProcessesOfTheInstanceEndBeforeItsInstallerRuns)
{
    VsixInstallerStandIn installer(studio);
    RunningCopy ide(studio + "/Common7/IDE/devenv");
    RunningCopy helper(studio + "/Common7/ServiceHub/helper");
    // The folder "Professional2" begins with the same text as "Professional" without lying inside
    // it, so a bare comparison of path beginnings would end this process too.
    RunningCopy sibling(studio + "2/Common7/IDE/devenv");
    ASSERT_TRUE(ide.Start());
    ASSERT_TRUE(helper.Start());
    ASSERT_TRUE(sibling.Start());

    const ProcessResult result = Complete(Group());

    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(ide.Ends());
    EXPECT_TRUE(helper.Ends());
    // Survival can only be observed for a limited time, so this waits a while and expects the
    // process to be running still.
    EXPECT_FALSE(sibling.EndsWithin(300));
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Process '%1/Common7/IDE/devenv' is killed").arg(studio)));
    EXPECT_FALSE(log.contains(QStringLiteral("Process '%1").arg(studio + "2")));
}

// The missing file belongs to the first package in the list, so the call for new.ext shows that
// the run carried on after it.
TEST_F(StudioSessionTest, AMissingVsixFileFailsTheSessionAfterTheOtherCalls)
{
    VsixInstallerStandIn installer(studio);
    // Built by hand because Group brings a removal along; this one has no "remove" entry at all,
    // and the run accepts that.
    const QString group =
        QStringLiteral(R"("visualStudio": {"install": [%1]})")
            .arg(Install("lost.ext", "1.0.0", Path("vsix/lost.vsix"), QString(), Years("\"2019\"")) + "," +
                 Install("new.ext", "1.0.0", Path("vsix/new.vsix"), QString(), Years("\"2019\"")));
    const ProcessResult result = Complete(group);

    EXPECT_EQ(result.exitCode, 8);
    EXPECT_TRUE(result.standardError.contains(
        QStringLiteral("VSIX file %1 is not found, package lost.ext will be skipped for integration")
            .arg(Path("vsix/lost.vsix"))
            .toUtf8()));
    EXPECT_EQ(installer.Calls(),
              (QList<QStringList>{InstanceArguments() + QStringList{Path("vsix/new.vsix")}}));
}

TEST_F(StudioSessionTest, AVisualStudioFailureStillLetsTheEclipsePartRun)
{
    VsixInstallerStandIn installer(studio);
    // Installing succeeds and removing ends with 1, which is not among the accepted codes, so the
    // Visual Studio part fails.
    installer.SetExitCodes(0, 1);
    EclipseStandIn eclipse(Path("eclipse"));
    const QString group =
        Group() + ", " +
        EclipseGroup(eclipse.Executable(), Install("a.plug", "1.0.0", Repository("a", "a.plug/1.0.0")));

    const ProcessResult result = Complete(group);

    EXPECT_EQ(result.exitCode, 8);
    EXPECT_EQ(eclipse.InstalledRoots(), QStringList{"a.plug/1.0.0"});
    // The installation into Visual Studio runs after its failed removal as well.
    ASSERT_EQ(installer.Calls().size(), 3);
    // The three calls are two tries at the removal followed by this installation.
    EXPECT_EQ(installer.Calls().last(), InstanceArguments() + QStringList{Path("vsix/new.vsix")});
}

} // namespace
} // namespace BramoInstaller::TestSupport
