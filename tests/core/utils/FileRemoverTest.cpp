/*
 * Drives the tree remover through its completion signal and checks the outcome, the error list,
 * the log and the disk. A remover gets a path, an optional list of files relative to it and flags;
 * an empty list removes the path itself, otherwise just the listed files go. Most tests run it
 * synchronously through a fixture helper, while the interruption test runs it on a second thread
 * and stops it from the first.
 */
#include "core/utils/FileRemover.h"
#include "tests/support/LockedFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Utils;
using TestSupport::LogCapture;
using TestSupport::WriteFile;

namespace {

class FileRemoverTest : public BramoInstaller::TestSupport::ScratchFolderTest
{
protected:
    // Runs the removal and answers the one outcome Completed reported.
    static ReturnCode Run(FileRemover& remover)
    {
        QList<ReturnCode> outcomes;
        // The lambda is connected without a receiver object, so it runs directly inside Remove and
        // the list is complete when Remove returns. It refers to this call's local list, so a
        // remover should be passed to Run once.
        QObject::connect(&remover, &FileRemover::Completed, [&](ReturnCode code) { outcomes.append(code); });
        remover.Remove();
        EXPECT_EQ(outcomes.size(), 1);
        // The fallback is a code that none of these tests expects, so a signal that never came
        // also shows up as a wrong outcome.
        return outcomes.value(0, ReturnCode::InvalidCommandLine);
    }
};

} // namespace

TEST_F(FileRemoverTest, RemovesATreeWithReadOnlyAndHiddenFilesAndReportsSuccess)
{
    WriteFile(Path("tree/read-only.txt"), "x");
    ASSERT_TRUE(QFile::setPermissions(Path("tree/read-only.txt"), QFileDevice::ReadOwner));
    WriteFile(Path("tree/.hidden"), "x");
    WriteFile(Path("tree/sub/deeper/file"), "x");
    ASSERT_TRUE(QDir().mkpath(Path("tree/empty")));
    ASSERT_TRUE(QFile::link(Path("gone"), Path("tree/dangling")));
    WriteFile(Path("outside/keep"), "x");
    // The link leads out of the tree to a folder with content. The walk must delete the link and
    // not descend through it.
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/dir-link")));

    const LogCapture log;
    FileRemover remover(Path("tree"), {}, 0);
    EXPECT_EQ(Run(remover), ReturnCode::Success);
    EXPECT_FALSE(Exists("tree"));
    EXPECT_TRUE(Exists("outside/keep"));
    EXPECT_TRUE(remover.GetErrors().isEmpty());
    EXPECT_TRUE(log.Contains(QStringLiteral("<FileRemover> Removing directory: %1").arg(Path("tree"))));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<FileRemover> File '%1' removed").arg(Path("tree/read-only.txt"))));
}

TEST_F(FileRemoverTest, MissingPathsAndLinksAreFilesAndSucceed)
{
    WriteFile(Path("target/content"), "x");
    ASSERT_TRUE(QFile::link(Path("target"), Path("link")));
    const LogCapture log;
    // A path that is already gone counts as removed: the outcome is success, with a note in the
    // log.
    FileRemover missing(Path("not-there"), {}, 0);
    EXPECT_EQ(Run(missing), ReturnCode::Success);
    EXPECT_TRUE(log.Contains(QStringLiteral("<FileRemover> File '%1' not found").arg(Path("not-there"))));
    // A link to a folder is deleted like a file, so the contents of its target are never walked.
    FileRemover link(Path("link"), {}, 0);
    EXPECT_EQ(Run(link), ReturnCode::Success);
    EXPECT_FALSE(Exists("link"));
    EXPECT_TRUE(Exists("target/content"));
}

TEST_F(FileRemoverTest, FileListEntriesAreRelativeToThePath)
{
    WriteFile(Path("base/a"), "x");
    WriteFile(Path("base/sub/b"), "x");
    WriteFile(Path("absolute"), "x");
    WriteFile(Path("base/untouched"), "x");
    // Relative entries are resolved against the base, an absolute entry stands for itself, and an
    // entry that does not exist is no error.
    FileRemover remover(Path("base"), {"a", "sub/b", Path("absolute"), "never-existed"}, 0);
    EXPECT_EQ(Run(remover), ReturnCode::Success);
    EXPECT_FALSE(Exists("base/a"));
    EXPECT_FALSE(Exists("base/sub/b"));
    EXPECT_FALSE(Exists("absolute"));
    EXPECT_TRUE(Exists("base/untouched"));
    // With a file list, only files go: "sub" is kept although its one file was removed.
    EXPECT_TRUE(Exists("base/sub"));
}

TEST_F(FileRemoverTest, AFileThatStaysStopsTheWalkUnlessFlagsSayGoOn)
{
    // 0 stops at the first file that cannot be removed, 1 carries on with the rest. Each round
    // builds its own tree, "tree0" and "tree1".
    for (const int flags : {0, 1}) {
        SCOPED_TRACE(flags);
        const QString tree = Path(QStringLiteral("tree%1").arg(flags));
        WriteFile(tree + "/a-first/file", "x");
        WriteFile(tree + "/z-last/file", "x");
        // The name puts the locked folder between the other two, so one neighbour is visited
        // before the failure and one after it.
        const TestSupport::LockedFolder lockedFolder(tree + "/m-locked", {"file"});
        if (!lockedFolder.IsActive()) {
            GTEST_SKIP() << "this file system cannot lock a folder";
        }
        const QString locked = lockedFolder.FilePath("file");
        const LogCapture log;
        FileRemover remover(tree, {}, flags);
        EXPECT_EQ(Run(remover), ReturnCode::Error);
        // The error list names the file alone, not the folders that had to stay because of it.
        EXPECT_EQ(remover.GetErrors(), QList<QString>{locked});
        EXPECT_TRUE(log.Contains(QStringLiteral("<FileRemover> File '%1' found, cannot remove").arg(locked)));
        EXPECT_FALSE(QFileInfo::exists(tree + "/a-first"));
        // Sorted by name, the last folder comes after the locked one.
        EXPECT_EQ(QFileInfo::exists(tree + "/z-last/file"), flags == 0);
        EXPECT_TRUE(QFileInfo::exists(locked));
    }
}

TEST_F(FileRemoverTest, AnInterruptedRemovalStartsNoFurtherEntryAndReportsCancel)
{
    // Enough files that the walk is still busy when the interruption arrives from another thread.
    constexpr int count = 20000;
    ASSERT_TRUE(QDir().mkpath(Path("tree")));
    for (int i = 0; i < count; ++i) {
        // Five digits with leading zeros, f00000 to f19999, make the order by name the same as the
        // order by number, so f00000 is the first to go.
        QFile file(Path(QStringLiteral("tree/f%1").arg(i, 5, 10, QLatin1Char('0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileRemover remover(Path("tree"), {}, 1);
    // Written on the walking thread, where the signal's lambda runs, and read by the waiting loop
    // on this one, hence atomic. -1 means that nothing has been reported yet.
    std::atomic<int> outcome{-1};
    QObject::connect(&remover, &FileRemover::Completed,
                     [&](ReturnCode code) { outcome = static_cast<int>(code); });
    // An interruption from before Remove does not count: each removal starts afresh.
    remover.Interrupt();
    std::thread walk([&] { remover.Remove(); });
    // The first file's disappearance shows that the walk has begun, so the next interruption falls
    // within it. The outcome test ends the loop if the removal finishes without deleting that
    // file.
    while (QFileInfo::exists(Path("tree/f00000")) && outcome < 0) {
        std::this_thread::yield();
    }
    remover.Interrupt();
    // After the join the walk has ended, so the folder and the error list can be read without a
    // race.
    walk.join();
    EXPECT_EQ(outcome, static_cast<int>(ReturnCode::Cancel));
    const qsizetype left = QDir(Path("tree")).entryList(QDir::Files).size();
    // Some files left and some removed proves that the walk was cut short midway, neither before
    // it began nor after its end.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, count);
    // Being interrupted is not a failure of any file, so nothing is recorded as an error.
    EXPECT_TRUE(remover.GetErrors().isEmpty());
}
