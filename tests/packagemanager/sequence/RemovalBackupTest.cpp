/*
 * Sets files, a link, an empty folder and a whole tree aside in a backup, then checks the three
 * ways it can end: restored on request, discarded, or restored by its destructor. Each test runs
 * twice, once per backup place, because the fixture's SetUp picks the base folder from the test
 * parameter. SetAsideEverything is the shared first half of each test, and checks that the
 * originals are gone before the test goes on.
 */
#include "packagemanager/RemovalBackup.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

namespace BramoInstaller::PackageManager {
namespace {

using TestSupport::ReadLines;
using TestSupport::WriteFile;

// Where the backup folder is made: below the removed files' own folder (a rename), or on another volume
// (the shared-memory file system), where every entry is copied and then deleted.
enum class BackupPlace
{
    SameVolume,
    OtherVolume,
};

class RemovalBackupTest : public TestSupport::ScratchFolderTest,
                          public ::testing::WithParamInterface<BackupPlace>
{
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        if (GetParam() == BackupPlace::SameVolume) {
            base = Path(QStringLiteral("base"));
        } else {
            other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/removal-backup-test-XXXXXX"));
            struct stat here = {};
            struct stat there = {};
            // A different path does not prove a different volume, so the device numbers are
            // compared; with equal numbers this run would only repeat the rename case.
            if (!other->isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 ||
                ::stat(QFile::encodeName(other->path()).constData(), &there) != 0 ||
                here.st_dev == there.st_dev) {
                // GTEST_SKIP returns from SetUp, and the test body then does not run, so no test
                // sees an unset base.
                GTEST_SKIP() << "no second volume at /dev/shm";
            }
            base = other->path();
        }
        QDir().mkpath(Path(QStringLiteral("opt/pkg/bin")));
        QDir().mkpath(Path(QStringLiteral("opt/pkg/empty")));
        QDir().mkpath(Path(QStringLiteral("cache/pkg/nested")));
        WriteFile(Path(QStringLiteral("opt/pkg/bin/tool")), "#!/bin/sh\n");
        // Owner-only rights differ from what a newly created file usually gets, so a copy that
        // loses the mode shows up in the restore test.
        QFile::setPermissions(Path(QStringLiteral("opt/pkg/bin/tool")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The first argument is the link's text, kept relative: from opt/pkg/bin, "tool" leads to
        // the file beside the link.
        QFile::link(QStringLiteral("tool"), Path(QStringLiteral("opt/pkg/bin/latest")));
        WriteFile(Path(QStringLiteral("cache/pkg/nested/list")), "one\ntwo\n");
    }

    // The unit's files and empty folder, then the cache as a whole tree.
    void SetAsideEverything(RemovalBackup& backup)
    {
        backup.SetAside({Path(QStringLiteral("opt/pkg/bin/tool")), Path(QStringLiteral("opt/pkg/bin/latest")),
                         Path(QStringLiteral("opt/pkg/empty"))});
        EXPECT_TRUE(backup.SetAsideTree(Path(QStringLiteral("cache/pkg"))));
        EXPECT_FALSE(Exists(QStringLiteral("opt/pkg/bin/tool")));
        EXPECT_FALSE(Exists(QStringLiteral("opt/pkg/bin/latest")));
        EXPECT_FALSE(Exists(QStringLiteral("opt/pkg/empty")));
        EXPECT_FALSE(Exists(QStringLiteral("cache/pkg")));
        EXPECT_EQ(BackupFolders().size(), 1);
    }

    QStringList BackupFolders() const
    {
        // The names begin with a dot, so without QDir::Hidden the list would be empty even while a
        // backup exists.
        return QDir(base).entryList({QStringLiteral(".removal-*")}, QDir::AllEntries | QDir::Hidden);
    }

    QString base;
    std::unique_ptr<QTemporaryDir> other;
};

TEST_P(RemovalBackupTest, RestorePutsFilesLinksAndFoldersBackAsTheyWere)
{
    RemovalBackup backup(base);
    SetAsideEverything(backup);
    // The removal also took the folders it had emptied.
    ASSERT_TRUE(QDir(Path(QStringLiteral("opt"))).removeRecursively());

    // opt/pkg/bin is gone as well here, so Restore has to make the parent folders before the
    // files. The backup itself is untouched, since base lies outside opt in both places.
    EXPECT_TRUE(backup.Restore());
    const QFileInfo tool(Path(QStringLiteral("opt/pkg/bin/tool")));
    EXPECT_EQ(ReadLines(tool.filePath()), QStringList{QStringLiteral("#!/bin/sh")});
    // ExeOther is in the mask but not in the expected value, so the check fails if a restored file
    // became executable for others too.
    EXPECT_EQ(tool.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("opt/pkg/bin/latest"))).isSymLink());
    // The link keeps its own text, relative as it was.
    EXPECT_EQ(
        std::filesystem::read_symlink(Path(QStringLiteral("opt/pkg/bin/latest")).toStdString()).string(),
        "tool");
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("opt/pkg/empty"))).isDir());
    EXPECT_EQ(ReadLines(Path(QStringLiteral("cache/pkg/nested/list"))),
              (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(BackupFolders(), QStringList{});
    EXPECT_EQ(backup.Count(), 0);
}

TEST_P(RemovalBackupTest, DiscardDeletesTheBackupAndLeavesTheRemovalAsItIs)
{
    RemovalBackup backup(base);
    SetAsideEverything(backup);
    backup.Discard();
    EXPECT_EQ(BackupFolders(), QStringList{});
    EXPECT_FALSE(Exists(QStringLiteral("opt/pkg/bin/tool")));
    EXPECT_FALSE(Exists(QStringLiteral("cache/pkg")));
}

TEST_P(RemovalBackupTest, ABackupThatIsNeitherDiscardedNorRestoredIsRestoredWhenItGoes)
{
    {
        // The inner scope ends the backup's life without Restore or Discard, leaving the work to
        // its destructor; the checks must come after the closing brace.
        RemovalBackup backup(base);
        SetAsideEverything(backup);
    }
    EXPECT_TRUE(Exists(QStringLiteral("opt/pkg/bin/tool")));
    EXPECT_TRUE(Exists(QStringLiteral("cache/pkg/nested/list")));
    EXPECT_EQ(BackupFolders(), QStringList{});
}

// A file that came in the place of a removed one during the run gives way to the package's own.
TEST_P(RemovalBackupTest, RestoreReplacesWhatCameInThePlaceOfARemovedFile)
{
    RemovalBackup backup(base);
    SetAsideEverything(backup);
    WriteFile(Path(QStringLiteral("opt/pkg/bin/tool")), "someone else's\n");

    EXPECT_TRUE(backup.Restore());
    EXPECT_EQ(ReadLines(Path(QStringLiteral("opt/pkg/bin/tool"))), QStringList{QStringLiteral("#!/bin/sh")});
}

// The lambda's text becomes the end of each test's name, as in a name ending in /OtherVolume;
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Places, RemovalBackupTest,
                         ::testing::Values(BackupPlace::SameVolume, BackupPlace::OtherVolume),
                         [](const ::testing::TestParamInfo<BackupPlace>& info) {
                             return info.param == BackupPlace::SameVolume ? std::string("SameVolume")
                                                                          : std::string("OtherVolume");
                         });

} // namespace
} // namespace BramoInstaller::PackageManager
