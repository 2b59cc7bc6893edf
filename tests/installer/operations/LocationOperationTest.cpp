/*
 * Runs the prepare operation and the two folder protection operations through OperationRun and
 * compares the statuses they report with what is left on disk and in the captured log. The fixture
 * supplies a temporary folder for the protected paths and a product graph whose nodes each carry
 * an install folder. The protection walks that graph, creates or tightens folders, and on rollback
 * takes back the ones it made. Tests that run one operation twice clear its executed flag in
 * between. The failure cases are built from real file system obstacles, such as a file standing
 * where a folder is needed.
 */
#include "OperationRun.h"

#include "core/cachedb/SessionId.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/operations/PrepareOperation.h"
#include "installer/operations/ProtectDownloadLocationOperation.h"
#include "installer/operations/ProtectIntallLocationOperation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Status = OperationCompletionStatus;
using TestSupport::ComponentFolders;

// Both prepare tests derive the name of the leftover manifest from this id, so they look for the
// same file name.
const QString Session = QStringLiteral("bramo.sessionmanifest.9");

// A mode that the protection gives a folder: writable by its owner only.
bool IsProtected(const QString& path)
{
    // The mask 022 picks the write bits of group and others: 0755 & 022 is 0 and passes, 0775 &
    // 022 is 020 and does not. A path that does not exist makes stat fail and counts as
    // unprotected, so a true result also proves that the folder is there.
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 022) == 0;
}

// GoogleTest builds a new fixture for each test, so folders, captured log and graph do not carry
// over from one test to the next.
class LocationOperationTest : public ::testing::Test
{
protected:
    // Builds a name under the temporary folder without creating anything; a test that needs the
    // folder to exist beforehand has to make it.
    QString Path(const QString& relative) const { return scratch.filePath(relative); }

    // A component with its own install-directory id and folder.
    ComponentNode* Component(const QString& id, const QString& directoryId, const QString& folder,
                             bool selected)
    {
        // The directory id is the part that varies between nodes. Both /opt/x entries just fill
        // the manifest: the tests look for the folder that is set as InstallDir below.
        ComponentNode* node = graph.Add(
            id, QStringLiteral("1.0"),
            QStringLiteral(
                R"("installDir": {"id": "%1", "linux": {"perMachine": "/opt/x", "perUser": "/opt/x"}})")
                .arg(directoryId));
        // Each node gets a manager of its own, so that the InstallDir of one component cannot
        // overwrite that of another.
        node->metaVariables = std::make_shared<MetaVariables::MetaVariablesManager>();
        node->metaVariables->SetValue(QStringLiteral("InstallDir"), folder);
        node->selectionState = selected ? ComponentData::Selected : ComponentData::NotSelected;
        return node;
    }

    // Declared first and therefore destroyed last: the temporary tree is removed after the graph
    // and the log capture are gone.
    QTemporaryDir scratch;
    TestSupport::LogCapture log;
    TestSupport::ProductGraphFixture graph;
};

// The second file in the log folder is the control: it must survive, which shows that the manifest
// is found by its exact name and not by its extension.
TEST_F(LocationOperationTest, PrepareDeletesTheSessionsLeftoverManifestOnly)
{
    PrepareOperation prepare(QStringLiteral("ignored"), QStringLiteral("Preparing..."));
    prepare.SetSessionId(Session);
    // The id passed to the constructor is not the one reported. Once the session is set, the id
    // becomes prepare.operation.bramo.sessionmanifest.9.
    EXPECT_EQ(prepare.GetId(), QStringLiteral("prepare.operation.%1").arg(Session));
    const QString leftover =
        prepare.GetLogFolder() +
        QStringLiteral("/%1.json").arg(PackageManagerCommon::GetSessionManifestObjectId(Session));
    TestSupport::WriteFile(leftover, "{}");
    TestSupport::WriteFile(prepare.GetLogFolder() + QStringLiteral("/other,v=1.0.json"), "{}");
    TestSupport::OperationRun run(prepare);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(prepare.GetLogFolder() + QStringLiteral("/other,v=1.0.json")));

    // Nothing left over is no error.
    prepare.SetExecuted(false);
    // The same object runs again with its executed flag cleared, and the file it looks for is
    // already gone from the first run.
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<PrepareOperation> Session manifest file '%1' doesn't exists").arg(leftover)));
}

TEST_F(LocationOperationTest, ALeftoverThatCannotBeDeletedFailsThePreparation)
{
    PrepareOperation prepare(QStringLiteral("ignored"), QStringLiteral("Preparing..."));
    prepare.SetSessionId(Session);
    // A folder under the manifest's name cannot be removed as a file.
    const QString leftover =
        prepare.GetLogFolder() +
        QStringLiteral("/%1.json").arg(PackageManagerCommon::GetSessionManifestObjectId(Session));
    // Writing a file below the manifest's name turns that name into a folder that is not empty.
    TestSupport::WriteFile(leftover + QStringLiteral("/inside"), "x");
    TestSupport::OperationRun run(prepare);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<PrepareOperation> Session manifest file '%1' was not deleted").arg(leftover)));
    // The checks above are EXPECT, not ASSERT, so this cleanup is reached even when one fails.
    // Without it the folder would stay under a name that the other prepare test uses too.
    QDir(leftover).removeRecursively();
}

// Four components cover the cases: a selected root, one that shares the root's directory id, one
// whose folder already exists, and one that is not selected.
TEST_F(LocationOperationTest, ProtectionCreatesEachFolderOnceAndRollbackRemovesOnlyWhatItCreated)
{
    ComponentNode* root =
        Component(QStringLiteral("bramo.product"), QStringLiteral("studio"), Path("opt/studio"), true);
    // Same directory id as the root but another folder. The id decides, and the root's folder
    // stands for both, so opt/elsewhere must not appear.
    ComponentNode* shared =
        Component(QStringLiteral("bramo.shared"), QStringLiteral("studio"), Path("opt/elsewhere"), true);
    ComponentNode* tools =
        Component(QStringLiteral("bramo.tools"), QStringLiteral("tools"), Path("opt/tools"), true);
    ComponentNode* skipped =
        Component(QStringLiteral("bramo.skipped"), QStringLiteral("skipped"), Path("opt/skipped"), false);
    for (ComponentNode* child : {shared, tools, skipped}) {
        ComponentFolders::Link(root, child);
    }
    graph.graph.root = root;
    // The tools folder exists already: protected, never removed.
    QDir().mkpath(Path("opt/tools"));
    // The last argument names the database file, not a folder; what gets created and protected is
    // its parent, db.
    ProtectIntallLocationOperation protect(QStringLiteral("ignored"), QStringLiteral("Protecting..."),
                                           &graph.graph, Path("cache/installer"), Path("cache/download"),
                                           Path("db/cache.db"));
    protect.SetSessionId(Session);
    EXPECT_EQ(protect.GetId(), QStringLiteral("protect.operation.%1").arg(Session));
    QList<uint> progress;
    // Connected before the run, because the first value expected is the 0 sent at its start.
    QObject::connect(&protect, &IOperation::OperationProgressChanged,
                     [&progress](uint value) { progress.append(value); });
    TestSupport::OperationRun run(protect);
    // The five folders give five steps of 20 after the opening 0, which end at 100. The closing
    // report then sends 100 once more, hence the repeated last value.
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    // Two install folders and three caches: steps of 100 / 5.
    EXPECT_EQ(progress, (QList<uint>{0, 20, 40, 60, 80, 100, 100}));
    for (const char* folder : {"opt/studio", "opt/tools", "cache/installer", "cache/download", "db"}) {
        EXPECT_TRUE(IsProtected(Path(QString::fromLatin1(folder)))) << folder;
    }
    EXPECT_FALSE(QFileInfo::exists(Path("opt/elsewhere")));
    EXPECT_FALSE(QFileInfo::exists(Path("opt/skipped")));

    // A folder that the operation made but that now holds a file must outlive the rollback;
    // cache/installer and db are still empty and go.
    TestSupport::WriteFile(Path("cache/download/kept.bin"), "x");
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    EXPECT_FALSE(QFileInfo::exists(Path("opt/studio")));
    EXPECT_FALSE(QFileInfo::exists(Path("cache/installer")));
    EXPECT_FALSE(QFileInfo::exists(Path("db")));
    // This folder is empty as well, but it was there before the run, so being empty is not enough
    // for removal.
    EXPECT_TRUE(QFileInfo::exists(Path("opt/tools")));
    EXPECT_TRUE(QFileInfo::exists(Path("cache/download/kept.bin")));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Removing created install directory '%1', if its empty").arg(Path("opt/studio"))));
}

// The three cache locations count as steps even when two of them are empty strings.
TEST_F(LocationOperationTest, WithoutSelectedComponentsOnlyTheCachesAdvanceTheProgress)
{
    ComponentNode* root =
        Component(QStringLiteral("bramo.product"), QStringLiteral("studio"), Path("opt/studio"), false);
    graph.graph.root = root;
    ProtectIntallLocationOperation protect(QStringLiteral("ignored"), QStringLiteral("Protecting..."),
                                           &graph.graph, Path("cache/installer"), QString(), QString());
    QList<uint> progress;
    QObject::connect(&protect, &IOperation::OperationProgressChanged,
                     [&progress](uint value) { progress.append(value); });
    TestSupport::OperationRun run(protect);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    // With no install folder there are three steps of 100 / 3 = 33 in whole numbers: 33, 66, 99.
    // The closing 100 makes up the remainder.
    EXPECT_EQ(progress, (QList<uint>{0, 33, 66, 99, 100}));
    // The level is part of the text compared: an empty location is a warning, and the run above
    // still reports Success.
    EXPECT_TRUE(log.LeveledMessages().contains(QStringLiteral("WARNING : Empty download cache location")));
    EXPECT_TRUE(log.LeveledMessages().contains(QStringLiteral("WARNING : Empty cacheDb location")));
}

// Two separate failures are set up in one run, an unreadable manifest and a blocked cache folder,
// to show that neither stops the work on the remaining folders.
TEST_F(LocationOperationTest, AFolderThatCannotBeMadeOrANodeWithoutManifestOnlyDowngradesTheRun)
{
    ComponentNode* root =
        Component(QStringLiteral("bramo.product"), QStringLiteral("studio"), Path("opt/studio"), true);
    // A manifest that fails its checksum cannot be loaded.
    const InstallClient::ManifestReference broken = graph.folders.Write(
        QStringLiteral("broken"),
        ComponentFolders::ManifestJson(QStringLiteral("bramo.broken"), QStringLiteral("1.0")));
    // Overwritten after the reference was taken, so the reference still describes the earlier
    // content and the check fails on load.
    TestSupport::WriteFile(graph.Directory() + QStringLiteral("/broken/manifest.json"),
                           "{\"changed\": true}");
    // Goes through the pool directly, since this node needs the reference to the damaged manifest
    // instead of one that the fixture writes.
    ComponentNode* unloadable =
        graph.pool.GetOrAdd({QStringLiteral("bramo.broken"), Core::Version(QStringLiteral("1.0")), {}},
                            broken, graph.environment, InstallClient::FileSizes());
    ComponentFolders::Link(root, unloadable);
    graph.graph.root = root;
    // A file where a cache folder should go.
    TestSupport::WriteFile(Path("blocked"), "file");
    ProtectIntallLocationOperation protect(QStringLiteral("ignored"), QStringLiteral("Protecting..."),
                                           &graph.graph, Path("blocked/installer"), Path("cache/download"),
                                           QString());
    TestSupport::OperationRun run(protect);
    // SuccessWithFail, not Fail: protection is done as far as possible and does not abort the
    // installation.
    EXPECT_EQ(run.Execute(), QList<Status>{Status::SuccessWithFail});
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to get manifest")));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Failed to create installer cache location '%1'").arg(Path("blocked/installer"))));
    // The other folders are still protected.
    EXPECT_TRUE(IsProtected(Path("opt/studio")));
    EXPECT_TRUE(IsProtected(Path("cache/download")));
}

// Covers in turn a rollback of empty folders, a skipped rollback, a rollback with content in the
// folder, and a target that cannot be created.
TEST_F(LocationOperationTest, TheDownloadFolderIsMadeProtectedAndGoesAgainWhileEmpty)
{
    ProtectDownloadLocationOperation protect(QStringLiteral("protect.download"),
                                             QStringLiteral("Protecting..."), Path("downloads/studio"));
    TestSupport::OperationRun run(protect);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_TRUE(IsProtected(Path("downloads/studio")));
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    // The parent is checked, not just the studio folder: both levels were created by the run, so
    // both have to go.
    EXPECT_FALSE(QFileInfo::exists(Path("downloads")));

    protect.SetExecuted(false);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    TestSupport::WriteFile(Path("downloads/studio/package.json"), "{}");
    // With the skip flag set, the rollback still reports Success. The flag is then cleared so that
    // the next call does the real rollback, which must leave the folder because of package.json.
    protect.SetSkipRollback(true);
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    protect.SetSkipRollback(false);
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    EXPECT_TRUE(QFileInfo::exists(Path("downloads/studio/package.json")));

    // A regular file cannot have a folder below it, so creating file/below fails whatever rights
    // the test runs with.
    TestSupport::WriteFile(Path("file"), "x");
    ProtectDownloadLocationOperation blocked(QStringLiteral("protect.download"),
                                             QStringLiteral("Protecting..."), Path("file/below"));
    TestSupport::OperationRun failing(blocked);
    EXPECT_EQ(failing.Execute(), QList<Status>{Status::SuccessWithFail});
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
