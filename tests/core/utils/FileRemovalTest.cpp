/*
 * Deletes files, links and empty folders in several ways and checks both what disappears and what
 * must survive. Direct removal acts at once and reports through the log or an exception, while the
 * walks up and down a tree take only empty folders and stop at links, a given stop folder or the
 * user's own folders. Deferred removal writes paths to a list on disk, which a later processing
 * call reads, acts on and shortens to what is still left.
 */
#include "core/utils/FileRemoval.h"
#include "core/exception/IOException.h"
#include "core/platform/PendingRemovals.h"
#include "tests/support/LockedFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;
using TestSupport::LogCapture;
using TestSupport::WriteFile;

namespace {

class FileRemovalTest : public BramoInstaller::TestSupport::ScratchFolderTest
{
protected:
};

} // namespace

TEST_F(FileRemovalTest, RemoveFileDeletesReadOnlyFilesAndLinksButNeverTheirTargets)
{
    WriteFile(Path("read-only.txt"), "x");
    // Deleting a file on Unix takes write permission on its folder, not on the file, so a
    // read-only mode must not stop the removal.
    ASSERT_TRUE(QFile::setPermissions(Path("read-only.txt"), QFileDevice::ReadOwner));
    WriteFile(Path("target.txt"), "t");
    ASSERT_TRUE(QFile::link(Path("target.txt"), Path("link")));
    // This link has no target, so an existence check that follows links would wrongly take the
    // path for missing and leave the link behind.
    ASSERT_TRUE(QFile::link(Path("gone"), Path("dangling")));
    const LogCapture log;
    for (const QString name : {"read-only.txt", "link", "dangling"}) {
        RemoveFile(Path(name));
        EXPECT_FALSE(Exists(name)) << name.toStdString();
        EXPECT_TRUE(log.Contains(QStringLiteral("<RemoveFile>: file '%1' is removed.").arg(Path(name))));
    }
    EXPECT_TRUE(Exists("target.txt"));
    // A missing file is no error: the call logs it and returns without throwing.
    RemoveFile(Path("missing"));
    EXPECT_TRUE(log.Contains(QStringLiteral("<RemoveFile>: %1 does not exist.").arg(Path("missing"))));
}

TEST_F(FileRemovalTest, RemoveFileThrowsWhenTheFileStaysAndLeavesItsModeAlone)
{
    // The folder holds a file that cannot be deleted while the lock is active. Where locking has
    // no effect the removal would succeed, so the test is skipped.
    const TestSupport::LockedFolder lockedFolder(Path("locked"), {"file"});
    if (!lockedFolder.IsActive()) {
        GTEST_SKIP() << "this file system cannot lock a folder";
    }
    const QString locked = lockedFolder.FilePath("file");
    // Taken before the attempt, to show afterwards that a failed removal did not loosen the file's
    // mode along the way.
    const QFileDevice::Permissions before = QFile::permissions(locked);
    try {
        RemoveFile(locked);
        // Reached only when nothing was thrown.
        FAIL() << "no exception";
    } catch (const Core::IO::IOException& error) {
        EXPECT_EQ(error.GetMessage(),
                  QStringLiteral("<RemoveFile>: file '%1' cannot be deleted.").arg(locked));
    }
    EXPECT_EQ(QFile::permissions(locked), before);
}

TEST_F(FileRemovalTest, RemovePathDeletesFilesThenOnlyEmptyFoldersDeepestFirst)
{
    WriteFile(Path("tree/a/file.txt"), "x");
    WriteFile(Path("keep/file.txt"), "x");
    ASSERT_TRUE(QDir().mkpath(Path("target-dir/content")));
    ASSERT_TRUE(QFile::link(Path("target-dir"), Path("dir-link")));
    const LogCapture log(true);
    // The parents are listed before their contents on purpose. Removal in the given order would
    // find "tree" and "tree/a" still filled and keep them; they vanish because file.txt goes
    // first, then "tree/a", then "tree".
    RemovePath({Path("tree"), Path("tree/a"), Path("tree/a/file.txt"), Path("keep"), Path("dir-link"),
                Path("none")});
    EXPECT_FALSE(Exists("tree"));
    // The file inside "keep" was not in the list, so the folder is not empty and both stay.
    EXPECT_TRUE(Exists("keep/file.txt"));
    EXPECT_FALSE(Exists("dir-link"));
    // Removing a link to a folder takes the link alone and leaves the folder it points to
    // untouched.
    EXPECT_TRUE(Exists("target-dir/content"));
    EXPECT_TRUE(log.Contains(QStringLiteral("Dir %1 is not empty.").arg(Path("keep"))));
    EXPECT_TRUE(log.Contains(QStringLiteral("%1 does not exist. Nothing to remove.").arg(Path("none"))));
}

TEST_F(FileRemovalTest, RemoveEmptyDirectoriesDownNeverFollowsLinks)
{
    ASSERT_TRUE(QDir().mkpath(Path("tree/a/b")));
    ASSERT_TRUE(QDir().mkpath(Path("tree/c")));
    ASSERT_TRUE(QDir().mkpath(Path("tree/with-link")));
    ASSERT_TRUE(QDir().mkpath(Path("outside-empty")));
    // The target is an empty folder, exactly what the walk deletes, so following the link would
    // remove "outside-empty".
    ASSERT_TRUE(QFile::link(Path("outside-empty"), Path("tree/with-link/link")));
    WriteFile(Path("tree/c/file"), "x");
    RemoveEmptyDirectoriesDown(Path("tree"));
    // "tree/a" becomes empty once "b" is gone, so the walk has to handle children before their
    // parent.
    EXPECT_FALSE(Exists("tree/a"));
    EXPECT_TRUE(Exists("tree/c/file"));
    // A link counts as content, which keeps its folder.
    EXPECT_TRUE(Exists("tree/with-link/link"));
    EXPECT_TRUE(Exists("outside-empty"));
    EXPECT_TRUE(Exists("tree"));

    const LogCapture log;
    // A link is refused as the starting point too, even though it leads to a real, empty folder.
    RemoveEmptyDirectoriesDown(Path("tree/with-link/link"));
    EXPECT_TRUE(Exists("outside-empty"));
    EXPECT_TRUE(log.Contains("does not exist or is not a directory."));
}

TEST_F(FileRemovalTest, RemoveEmptyDirectoriesUpStopsAtTheStopFolder)
{
    ASSERT_TRUE(QDir().mkpath(Path("base/a/b/c")));
    // Removes "c", "b" and "a" in turn. "base" is empty by then, but the stop folder itself is not
    // removed.
    RemoveEmptyDirectoriesUp(Path("base/a/b/c"), Path("base"));
    EXPECT_FALSE(Exists("base/a"));
    EXPECT_TRUE(Exists("base"));

    ASSERT_TRUE(QDir().mkpath(Path("same")));
    // When start and stop are the same folder, nothing is removed, although the folder is empty.
    RemoveEmptyDirectoriesUp(Path("same"), Path("same"));
    EXPECT_TRUE(Exists("same"));

    // A missing start is replaced by its first existing folder.
    ASSERT_TRUE(QDir().mkpath(Path("base/x/y")));
    // The nearest existing folder is "base/x/y", so the walk begins there, removes "y" and "x" and
    // ends at "base".
    RemoveEmptyDirectoriesUp(Path("base/x/y/not/there"), Path("base"));
    EXPECT_FALSE(Exists("base/x"));
    EXPECT_TRUE(Exists("base"));
}

TEST_F(FileRemovalTest, RemoveEmptyDirectoriesUpWithoutStopRemovesOnlyItsStartAndNeverHome)
{
    ASSERT_TRUE(QDir().mkpath(Path("p/q/r")));
    // Without a stop folder the walk does not climb: "q" is empty after "r" has gone, yet it
    // stays.
    RemoveEmptyDirectoriesUp(Path("p/q/r"));
    EXPECT_FALSE(Exists("p/q/r"));
    EXPECT_TRUE(Exists("p/q"));

    TestSupport::ScopedEnvironment environment;
    // Both variables point into the scratch folder, so the guarded home and data folders are ones
    // the test owns and may empty.
    environment.Set("HOME", QFile::encodeName(Path("home")));
    environment.Set("XDG_DATA_HOME", QFile::encodeName(Path("home/data")));
    ASSERT_TRUE(QDir().mkpath(Path("home/data/app/sub")));
    // The stop folder lies elsewhere, so only the guarded folders end the walk.
    RemoveEmptyDirectoriesUp(Path("home/data/app/sub"), Path("elsewhere"));
    // "sub" and "app" are removed. The data folder is empty afterwards but is guarded, so the walk
    // ends there.
    EXPECT_FALSE(Exists("home/data/app"));
    EXPECT_TRUE(Exists("home/data"));

    // Clears the data folder by hand, so that "x" is the only entry left in home and its removal
    // leaves home empty.
    ASSERT_TRUE(QDir().rmdir(Path("home/data")));
    ASSERT_TRUE(QDir().mkpath(Path("home/x")));
    RemoveEmptyDirectoriesUp(Path("home/x"), Path("elsewhere"));
    EXPECT_FALSE(Exists("home/x"));
    EXPECT_TRUE(Exists("home"));
}

TEST(ScheduleRemoveAfterReboot, TheNextRunRemovesWhatWasScheduled)
{
    TestSupport::TempSystemRoot root;
    ASSERT_TRUE(root.IsValid());
    WriteFile(root.Path("opt/app/self"), "x");
    ASSERT_TRUE(QDir().mkpath(root.Path("opt/app/empty")));
    WriteFile(root.Path("opt/app/busy/file"), "x");
    const LogCapture log;
    // Covers an empty folder, a file, a folder with content and a path that does not exist. All
    // four are accepted, since the paths are acted on only when the list is processed.
    for (const char* name : {"opt/app/empty", "opt/app/self", "opt/app/busy", "opt/app/already-gone"}) {
        ScheduleRemoveAfterReboot(root.Path(name));
    }
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Scheduled path to be removed after reboot '%1'.").arg(root.Path("opt/app/self"))));
    // The list keeps one path per line, so a path with a line break would read back as two. It is
    // refused with a log message, and the count below stays at 4.
    ScheduleRemoveAfterReboot(root.Path("opt/app/with\nsecond/line"));
    EXPECT_TRUE(log.Contains("Failed to schedule path to be removed after reboot"));
    EXPECT_EQ(Platform::PendingRemovals::Read().size(), 4);
    EXPECT_EQ(Platform::PendingRemovals::FilePath(), root.Path("var/lib/bramo/pending-removals"));

    ProcessScheduledRemovals();
    EXPECT_FALSE(QFileInfo::exists(root.Path("opt/app/self")));
    EXPECT_FALSE(QFileInfo::exists(root.Path("opt/app/empty")));
    // A folder that is not empty is kept and stays scheduled.
    EXPECT_TRUE(QFileInfo::exists(root.Path("opt/app/busy/file")));
    // Removed paths leave the list, and so does the one that was already gone; the folder with
    // content is the only one remaining.
    EXPECT_EQ(Platform::PendingRemovals::Read(), QStringList{root.Path("opt/app/busy")});

    // With its file gone the folder is empty, so the second run can finish the job.
    ASSERT_TRUE(QFile::remove(root.Path("opt/app/busy/file")));
    ProcessScheduledRemovals();
    EXPECT_FALSE(QFileInfo::exists(root.Path("opt/app/busy")));
    // Once nothing is pending, the list file itself is deleted.
    EXPECT_FALSE(QFileInfo::exists(Platform::PendingRemovals::FilePath()));
}

TEST(ScheduleRemoveAfterReboot, AListOthersCanWriteIsIgnored)
{
    TestSupport::TempSystemRoot root;
    ASSERT_TRUE(root.IsValid());
    WriteFile(root.Path("opt/victim"), "x");
    // Writes the list directly in its on-disk form, an encoded path ended by a line break, instead
    // of scheduling it.
    WriteFile(Platform::PendingRemovals::FilePath(), QFile::encodeName(root.Path("opt/victim")) + "\n");
    // Write access for others is set on the folder that holds the list, not on the list file,
    // because whoever can write to a folder can replace the files in it. The owner keeps full
    // access, so the list is still readable and is skipped for its folder's mode alone.
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(Platform::PendingRemovals::FilePath()).path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::WriteOther |
                                          QFileDevice::ExeOther | QFileDevice::ReadOther));
    ProcessScheduledRemovals();
    EXPECT_TRUE(QFileInfo::exists(root.Path("opt/victim")));
}
