/*
 * Exercises the session manifest in memory: what a new one holds, and how its push methods treat
 * an action that is already there. The helpers build actions through their setters, except the
 * plugin dependency, which is read out of a small JSON manifest. A test that expects a warning
 * creates its LogCapture before the first push and searches the messages afterwards. Equality
 * covers more than the id: another version, range or list of Visual Studio versions makes a second
 * entry.
 */
#include "core/packagemanager/manifest/SessionManifest.h"
#include "core/packagemanager/manifest/SessionManifestReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::LogCapture;

namespace {

// The versions go through PushBackVSVersion one at a time, so a repeated entry in vsVersions is
// already dropped when the action is returned.
VSActionInstall VSInstall(const QString& id, const QString& version, const QStringList& vsVersions)
{
    VSActionInstall action;
    action.SetId(id);
    action.SetVersion(version);
    action.SetFileName(id + ".vsix");
    for (const QString& vs : vsVersions) {
        action.PushBackVSVersion(vs);
    }
    return action;
}

VSActionRemove VSRemove(const QString& id, const QString& range, const QStringList& vsVersions)
{
    VSActionRemove action;
    action.SetId(id);
    // An empty range skips the setter, so the action keeps the default-constructed VersionRange
    // that the expected warnings print.
    if (!range.isEmpty()) {
        action.SetVersion(range);
    }
    for (const QString& vs : vsVersions) {
        action.PushBackVSVersion(vs);
    }
    return action;
}

// Takes the dependency from a parsed manifest: id and range replace %1 and %2, and the first
// dependency of the first install action is returned. The lone "dependencies" object is read as a
// list of one. Both values enter the JSON unescaped, so neither may contain a quote or a
// backslash.
PluginDependency Dependency(const QString& id, const QString& range)
{
    const QString json =
        QStringLiteral(R"({"id":"s","version":"1.0","type":"sessionmanifest","eclipse":{"path":"",
        "install":{"id":"x","fileName":"x","dependencies":{"id":"%1","version":"%2"}}}})")
            .arg(id, range);
    return TestSupport::ReadJsonText(json, &DeserializeSessionManifest)
        ->GetEclipseActionsInstall()[0]
        .GetDependencies()[0];
}

} // namespace

TEST(SessionManifest, ANewManifestIsAnEmptySession)
{
    const SessionManifest manifest;
    EXPECT_EQ(manifest.GetType(), ManifestType::SessionManifest);
    EXPECT_TRUE(manifest.GetEclipsePath().isEmpty());
    EXPECT_TRUE(manifest.GetEclipseActionsInstall().isEmpty());
    EXPECT_TRUE(manifest.GetDeferredCustomActions().isEmpty());
    // The defaults differ: a removal without a version applies to any version, an install carries
    // a default-constructed one.
    const ActionRemove remove;
    EXPECT_TRUE(remove.GetVersion().IsMatchAnyVersion());
    EXPECT_EQ(ActionInstall().GetVersion(), Core::Version());
}

TEST(SessionManifest, EqualActionsAreKeptOnceWithAWarning)
{
    LogCapture log;
    SessionManifest manifest;
    manifest.SetId("s1");

    ActionInstall plug;
    plug.SetId("plug");
    plug.SetVersion("1.0");
    manifest.PushBackEclipseActionInstall(plug);
    manifest.PushBackEclipseActionInstall(plug);
    // The version is part of the comparison: pushing 1.0, 1.0 and 1.1 leaves two entries and one
    // warning.
    plug.SetVersion("1.1");
    manifest.PushBackEclipseActionInstall(plug);
    EXPECT_EQ(manifest.GetEclipseActionsInstall().size(), 2);
    EXPECT_EQ(log.Messages().filter("already has ActionInstall [plug] with version [1.0]").size(), 1);

    ActionRemove old;
    old.SetId("old");
    manifest.PushBackEclipseActionRemove(old);
    manifest.PushBackEclipseActionRemove(old);
    old.SetVersion("[1.0,2.0)");
    manifest.PushBackEclipseActionRemove(old);
    EXPECT_EQ(manifest.GetEclipseActionsRemove().size(), 2);
    EXPECT_TRUE(
        log.Contains("<SessionManifest::PushBackEclipseActionRemove>. SessionManifest [s1] already has "
                     "ActionRemove [old] with version [" +
                     Core::VersionRange().ToString() + "]"));

    manifest.PushBackVSActionInstall(VSInstall("ext", "2.0", {"16.0", "17.0"}));
    manifest.PushBackVSActionInstall(VSInstall("ext", "2.0", {"16.0", "17.0"}));
    // The order of the versions counts: {17.0, 16.0} differs from {16.0, 17.0}, so three pushes
    // leave two entries.
    manifest.PushBackVSActionInstall(VSInstall("ext", "2.0", {"17.0", "16.0"}));
    EXPECT_EQ(manifest.GetVSActionsInstall().size(), 2);
    EXPECT_TRUE(log.Contains("<SessionManifest::PushBackVSActionInstall>. SessionManifest [s1] already has "
                             "VSActionInstall [ext] with version [2.0] and [2] VS versions"));

    manifest.PushBackVSActionRemove(VSRemove("ext", "", {"15.0"}));
    manifest.PushBackVSActionRemove(VSRemove("ext", "", {"15.0"}));
    manifest.PushBackVSActionRemove(VSRemove("ext", "", {}));
    EXPECT_EQ(manifest.GetVSActionsRemove().size(), 2);
    EXPECT_TRUE(log.Contains("<SessionManifest::PushBackVSActionRemove>. SessionManifest [s1] already has "
                             "VSActionRemove [ext] with version [" +
                             Core::VersionRange().ToString() + "] and [1] VS versions"));

    // Deferred custom actions are not compared on insertion, so the same one pushed twice stays
    // twice.
    DeferredCustomAction action("ca");
    manifest.PushBackDeferredCustomAction(action);
    manifest.PushBackDeferredCustomAction(action);
    EXPECT_EQ(manifest.GetDeferredCustomActions().size(), 2);
}

TEST(SessionManifest, ActionsDropTheirOwnDuplicates)
{
    LogCapture log;
    // Versions are compared by value and not as text: 16.0.0 equals 16.0, so three entries become
    // two, and the warning quotes the spelling that was dropped.
    const VSActionInstall install = VSInstall("ext", "1.0", {"16.0", "16.0.0", "17.0"});
    EXPECT_EQ(install.GetVSVersions().size(), 2);
    EXPECT_TRUE(
        log.Contains("<VSActionInstall::PushBackVSVersion>. VSActionInstall [ext] already has VSVersion "
                     "[16.0.0]"));
    const VSActionRemove remove = VSRemove("ext", "", {"15.0", "15.0"});
    EXPECT_EQ(remove.GetVSVersions().size(), 1);
    EXPECT_TRUE(log.Contains(
        "<VSActionRemove::PushBackVSVersion>. VSActionRemove [ext] already has VSVersion [15.0]"));

    ActionInstall plug;
    plug.SetId("plug");
    plug.PushBackPluginDependency(Dependency("core", "[1.0,2.0)"));
    plug.PushBackPluginDependency(Dependency("core", "[1.0,2.0)"));
    // The same id with another range is a separate dependency, which gives two out of three
    // pushes.
    plug.PushBackPluginDependency(Dependency("core", "[2.0,3.0)"));
    EXPECT_EQ(plug.GetDependencies().size(), 2);
    EXPECT_TRUE(log.Contains("<ActionInstall::PushBackPluginDependency>. ActionInstall [plug] already has "
                             "PluginDependency [core]"));
}
