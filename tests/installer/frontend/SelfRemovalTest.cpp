// The installer's self-removal copy as a real child process: what it deletes of the locations handed to it
// on its command line, and what it leaves, whatever the command line says.

#include "core/platform/PendingRemovals.h"
#include "tests/support/InstallerMachine.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Plants folders and files under a test machine's system root, passes their paths to the installer
// under location names, and then judges the run by its exit code, its log and what is left on
// disk. SetUp has to succeed first, because the signed lists need the machine's authority. Folder
// lays out the trees and RemoveItems turns name and path pairs into one run. Accepted locations
// end with 0 and disappear, wholly or by their list, while refused ones end with 1 and stay. Test
// and child process share nothing but the disk and the environment.
class SelfRemovalTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no removal is tried on a
    // half-built machine.
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        ASSERT_TRUE(machine.WriteManifest());
        ASSERT_TRUE(outside.isValid());
    }
    QString Root(const QString& relative) { return machine.Machine().Path(relative); }
    // A folder with two files, a sub-folder and, when asked, a file list naming one file and the
    // sub-folder's.
    QString Folder(const QString& path, bool withList)
    {
        // The three files tell the two ways of removal apart: going by the list leaves
        // unlisted.txt behind, going whole leaves nothing.
        WriteFile(path + QStringLiteral("/listed.txt"), "listed");
        WriteFile(path + QStringLiteral("/sub/nested.txt"), "nested");
        WriteFile(path + QStringLiteral("/unlisted.txt"), "unlisted");
        if (withList) {
            // The third entry points at a file beside the folder, so a list with a good signature
            // still carries a path that must not be followed.
            WriteFile(path + QStringLiteral("/filelist.json"),
                      R"({"id": "bramo.files", "version": "1.0", "type": "filelistmanifest",
                          "files": [{"fileName": "listed.txt"}, {"fileName": "sub/nested.txt"},
                                    {"fileName": "../escape.txt"}]})");
            // Signing comes after the list is written, since the signature covers its bytes; a
            // later rewrite of the list makes it stale. EXPECT is used because ASSERT only
            // compiles in functions returning void.
            EXPECT_TRUE(machine.Authority().Sign(path + QStringLiteral("/filelist.json"),
                                                 path + QStringLiteral("/filelist.json.sig")));
        }
        return path;
    }
    // Passes all pairs to a single run, so one exit code answers for them together. The pair
    // instancesLocation and /r/x becomes "--self-remove --property instancesLocation=/r/x". Paths
    // go in unchanged, relative ones too.
    ProcessResult RemoveItems(const QList<QPair<QString, QString>>& items)
    {
        QStringList arguments{QStringLiteral("--self-remove")};
        for (const auto& [name, path] : items) {
            arguments << QStringLiteral("--property") << name + QLatin1Char('=') + path;
        }
        return machine.Run(arguments);
    }

    InstallerMachine machine;
    // Beside the system root, not below it (the machine's own temporary folder lies inside).
    QTemporaryDir outside{QStringLiteral("/tmp/bramo-self-removal-XXXXXX")};
};

// Covers three accepted kinds of location in one run: a folder with a signed list, a folder
// without one, and a database file.
TEST_F(SelfRemovalTest, AFolderGoesByItsSignedFileListAndAFolderWithoutOneGoesWhole)
{
    // Locations that the installer's manifest names.
    const QString listed = Folder(Root(QStringLiteral("home/data/bramo/installer/bramo.installer")), true);
    const QString whole = Folder(Root(QStringLiteral("home/data/bramo/installer/instances")), false);
    // This is where "../escape.txt" leads when resolved from the bramo.installer folder.
    WriteFile(Root(QStringLiteral("home/data/bramo/installer/escape.txt")), "next to the list's folder");
    WriteFile(Root(QStringLiteral("var/lib/mervik/cache.db")), "database");
    // What SQLite keeps beside a database that another connection still held.
    WriteFile(Root(QStringLiteral("var/lib/mervik/cache.db-wal")), "log");
    WriteFile(Root(QStringLiteral("var/lib/mervik/cache.db-shm")), "index");

    // Only cache.db itself is named; its two companion files and its folder are expected to go
    // without being asked for.
    const ProcessResult result = RemoveItems({{QStringLiteral("installerCacheLocation"), listed},
                                              {QStringLiteral("instancesLocation"), whole},
                                              {QStringLiteral("packageManagerDataBaseLocation"),
                                               Root(QStringLiteral("var/lib/mervik/cache.db"))}});

    EXPECT_EQ(result.exitCode, 0) << machine.LatestLog().toStdString();
    // Comparing the complete listing also proves that filelist.json, its signature and the emptied
    // sub folder are gone, not just the two listed files.
    EXPECT_EQ(QDir(listed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"unlisted.txt"});
    EXPECT_FALSE(QFileInfo::exists(whole));
    for (const char* gone : {"var/lib/mervik/cache.db", "var/lib/mervik/cache.db-wal",
                             "var/lib/mervik/cache.db-shm", "var/lib/mervik"}) {
        EXPECT_FALSE(QFileInfo::exists(Root(QString::fromLatin1(gone)))) << gone;
    }
    // An entry of the list that leaves its folder is not followed.
    EXPECT_TRUE(QFileInfo::exists(Root(QStringLiteral("home/data/bramo/installer/escape.txt"))));
    EXPECT_TRUE(machine.LatestLog().contains(QStringLiteral("lies outside")));
}

// What an earlier run recorded for removal at the next run goes when the installer starts again.
TEST_F(SelfRemovalTest, TheNextRunRemovesWhatAnEarlierRunLeftForIt)
{
    const QString left = Root(QStringLiteral("tmp/left-copy/installer"));
    WriteFile(left, "a copy that could not remove itself");
    // The record is written by the test process and read by the child, so it has to live outside
    // both. The file is recorded before the folder that holds it.
    ASSERT_TRUE(Platform::PendingRemovals::Add(left));
    ASSERT_TRUE(Platform::PendingRemovals::Add(QFileInfo(left).absolutePath()));

    // A plain help run is enough to trigger the clean-up; no self-removal is requested.
    EXPECT_EQ(machine.Run({QStringLiteral("--help")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(left).absolutePath()));
    EXPECT_EQ(Platform::PendingRemovals::Read(), QStringList{});
}

// A list counts only with a valid signature. Otherwise the folder is treated as having no list,
// and the run still ends with 0.
TEST_F(SelfRemovalTest, AFolderWhoseFileListFailsItsSignatureGoesWholeAsAFolderWithoutOne)
{
    const QString folder = Folder(Root(QStringLiteral("home/data/bramo/installer/bramo.installer")), true);
    // Replaces the list after signing, so the old signature no longer matches. The new list is
    // empty: had it been followed, listed.txt and the others would remain, so the missing folder
    // proves it was ignored.
    WriteFile(folder + QStringLiteral("/filelist.json"),
              R"({"id": "bramo.files", "version": "1.0", "type": "filelistmanifest", "files": []})");
    // The same list with its signature file gone.
    const QString unsignedList = Folder(Root(QStringLiteral("home/data/bramo/installer/instances")), true);
    ASSERT_TRUE(QFile::remove(unsignedList + QStringLiteral("/filelist.json.sig")));

    const ProcessResult result = RemoveItems({{QStringLiteral("installerCacheLocation"), folder},
                                              {QStringLiteral("instancesLocation"), unsignedList}});

    EXPECT_EQ(result.exitCode, 0) << machine.LatestLog().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(unsignedList));
    // One message for each folder, the altered list and the unsigned one.
    EXPECT_EQ(machine.LatestLog().count(QStringLiteral("The file list is not generated... The path")), 2);
}

// Each planted pair fails for its own reason: outside the root, the root itself, a folder holding
// others, an unknown name, a missing signature or a relative path.
TEST_F(SelfRemovalTest, APathOnTheCommandLineIsNeverATargetByItself)
{
    const QString home = Root(QStringLiteral("home/user"));
    // The home folder lies below the system root, so lying outside cannot be the reason it is
    // refused.
    machine.Machine().Environment().Set("HOME", QFile::encodeName(home));
    // A real installer folder, with its signed manifest, that only lies in the wrong place.
    const QString elsewhere = Folder(outside.filePath(QStringLiteral("elsewhere")), false);
    WriteFile(elsewhere + QStringLiteral("/installer.json"), "{}");
    ASSERT_TRUE(machine.Authority().Sign(elsewhere + QStringLiteral("/installer.json"),
                                         elsewhere + QStringLiteral("/installer.json.sig")));
    const QString unsignedInstaller = Root(QStringLiteral("opt/other-installer"));
    WriteFile(unsignedInstaller + QStringLiteral("/installer.json"), "{}");
    // The Folder calls in the initialisers create their trees while the table is built, before the
    // first run.
    const struct
    {
        QString name;
        QString path;
    } planted[] = {
        {QStringLiteral("installerLocation"), elsewhere},
        {QStringLiteral("applicationCacheLocation"), Folder(home, false)},
        {QStringLiteral("installerCacheLocation"), Root(QStringLiteral("opt"))},
        {QStringLiteral("instancesLocation"), machine.Machine().Root()},
        {QStringLiteral("somethingElse"), Folder(Root(QStringLiteral("var/lib/other")), false)},
        {QStringLiteral("installerLocation"), unsignedInstaller},
        {QStringLiteral("workingDirectory"), Folder(Root(QStringLiteral("var/tmp/copy")), false)},
        {QStringLiteral("packageManagerLocation"), QStringLiteral("opt/mervik")},
    };
    WriteFile(Root(QStringLiteral("opt/keep.txt")), "kept");
    // One run per pair, so that a refusal cannot hide behind the exit code of another.
    for (const auto& item : planted) {
        SCOPED_TRACE(item.name.toStdString() + " " + item.path.toStdString());
        const ProcessResult result = RemoveItems({{item.name, item.path}});
        EXPECT_EQ(result.exitCode, 1);
        // A relative path would be looked up from the test's own working directory, which says
        // nothing about the machine, so only the exit code is checked for it.
        if (!QDir::isRelativePath(item.path)) {
            EXPECT_TRUE(QFileInfo::exists(item.path));
        }
    }
    // The loop only sees that the top folders exist; these files show that their contents were not
    // emptied either.
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("elsewhere/listed.txt"))));
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/unlisted.txt")));
    EXPECT_TRUE(QFileInfo::exists(Root(QStringLiteral("opt/keep.txt"))));
    EXPECT_TRUE(QFileInfo::exists(machine.Program()));
    // The message comes from an earlier pair than the last one, so the logs of all runs are
    // searched.
    EXPECT_TRUE(machine.AllLogs().contains(QStringLiteral("lies outside the system root")))
        << machine.AllLogs().toStdString();
}

// A name the engine uses does not make any folder below the root a target: only the location that this
// installer's signed manifests give that name is one.
TEST_F(SelfRemovalTest, AKnownNameNamingAnotherProductTheTrustFolderTheRegistryOrEtcIsRefused)
{
    const QString product = Folder(Root(QStringLiteral("opt/bramo-other")), false);
    WriteFile(product + QStringLiteral("/shared.json"), "{}");
    // A Mervik folder in all but its place: its manifest is signed by the trusted root.
    WriteFile(product + QStringLiteral("/packagemanager.json"), "{}");
    ASSERT_TRUE(machine.Authority().Sign(product + QStringLiteral("/packagemanager.json"),
                                         product + QStringLiteral("/packagemanager.json.sig")));
    // Kept for comparison after the runs; the check that it is not empty stops two empty listings
    // from passing as equal.
    const QStringList trusted = QDir(machine.Machine().TrustDirectory()).entryList(QDir::Files);
    ASSERT_FALSE(trusted.isEmpty());
    WriteFile(Root(QStringLiteral("var/lib/bramo/registry/machine.db")), "registry");
    WriteFile(Root(QStringLiteral("etc/hosts")), "hosts");
    // Several names here are accepted elsewhere with other paths: packageManagerDataBaseLocation
    // is fine for var/lib/mervik/cache.db but not for the registry, and installerCacheLocation for
    // bramo.installer but not for its neighbour bramo.other.
    const struct
    {
        QString name;
        QString path;
    } planted[] = {
        {QStringLiteral("applicationCacheLocation"), product},
        {QStringLiteral("installerCacheLocation"), machine.Machine().TrustDirectory()},
        {QStringLiteral("packageManagerDataBaseLocation"),
         Root(QStringLiteral("var/lib/bramo/registry/machine.db"))},
        {QStringLiteral("instancesLocation"), Root(QStringLiteral("etc"))},
        {QStringLiteral("packageManagerSharedManifestLocation"), product + QStringLiteral("/shared.json")},
        {QStringLiteral("packageManagerLocation"), product},
        {QStringLiteral("installerCacheLocation"),
         Root(QStringLiteral("home/data/bramo/installer/bramo.other"))},
    };
    // The last pair's folder must exist before the loop, or the check that it survived would fail
    // without any removal.
    Folder(Root(QStringLiteral("home/data/bramo/installer/bramo.other")), false);
    for (const auto& item : planted) {
        SCOPED_TRACE(item.name.toStdString() + " " + item.path.toStdString());
        const ProcessResult result = RemoveItems({{item.name, item.path}});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(QFileInfo::exists(item.path));
    }
    EXPECT_TRUE(QFileInfo::exists(product + QStringLiteral("/unlisted.txt")));
    EXPECT_EQ(QDir(machine.Machine().TrustDirectory()).entryList(QDir::Files), trusted);
    EXPECT_TRUE(QFileInfo::exists(Root(QStringLiteral("etc/hosts"))));
    EXPECT_TRUE(machine.AllLogs().contains(QStringLiteral("name no such")))
        << machine.AllLogs().toStdString();
}

} // namespace
} // namespace BramoInstaller::TestSupport
