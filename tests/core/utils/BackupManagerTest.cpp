#include "core/utils/BackupManager.h"
#include "tests/support/LockedFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolderTest.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Utils;
using TestSupport::LogCapture;
using TestSupport::WriteFile;

namespace {

class BackupManagerTest : public BramoInstaller::TestSupport::ScratchFolderTest
{
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        WriteFile(Root("a/b.txt"), "b content");
        WriteFile(Root("c.txt"), "c content");
    }
    QString Root(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? Path("root") : Path("root/" + relative);
    }
    QString Backup(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? Path("root_backup") : Path("root_backup/" + relative);
    }
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static bool Exists(const QString& path)
    {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    }
};

// Starts an asynchronous operation and runs the event loop until it completes (30 s at most).
ReturnCode RunAsync(BackupManager& manager, const std::function<void()>& start)
{
    QEventLoop loop;
    int result = -1;
    const auto connection =
        QObject::connect(&manager, &BackupManager::AsyncOperationCompleted, &loop, [&](ReturnCode status) {
            result = static_cast<int>(status);
            loop.quit();
        });
    start();
    if (result < 0) {
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(connection);
    return static_cast<ReturnCode>(result);
}

} // namespace

TEST_F(BackupManagerTest, BacksUpTwoFilesIntoTheDefaultFolderWithItsJournal)
{
    BackupManager manager(Root(), {"a/b.txt", "c.txt"});
    const LogCapture log;
    ASSERT_EQ(manager.CreateBackup(), ReturnCode::Success);
    EXPECT_EQ(manager.GetBackupDirectory(), Backup());
    EXPECT_EQ(log.Messages(), QStringList({
                                  "<BackupManager>: Created folder: " + Backup(),
                                  "<BackupManager>: Created folder: " + Backup("a"),
                                  "<BackupManager>: Copied file: " + Root("a/b.txt"),
                                  "<BackupManager>: Copied file: " + Root("c.txt"),
                              }));
    EXPECT_EQ(manager.GetRecords().copiedFiles, QList<QString>({"a/b.txt", "c.txt"}));
    EXPECT_EQ(manager.GetRecords().createdFolders, QList<QString>({Backup(), Backup("a")}));
    EXPECT_EQ(Content(Backup("a/b.txt")), "b content");
    EXPECT_EQ(Content(Backup("c.txt")), "c content");
    // The backup copies: the originals are untouched.
    EXPECT_EQ(Content(Root("a/b.txt")), "b content");
    EXPECT_EQ(manager.GetBackupFileList(), QList<QString>({"a/b.txt", "c.txt"}));
}

TEST_F(BackupManagerTest, DoubtfulEntriesAreSkippedWithWarnings)
{
    WriteFile(Path("x"), "outside the root");
    BackupManager manager(Root(), {"../x", "a/../../x", Path("x"), "a", "missing.txt", "c.txt", "./c.txt"});
    const LogCapture log;
    ASSERT_EQ(manager.CreateBackup(Path("elsewhere")), ReturnCode::Success);
    for (const QString& entry : QStringList{"../x", "a/../../x", Path("x")}) {
        EXPECT_TRUE(log.Contains(
            QStringLiteral("<BackupManager>: Content entry '%1' out of directory, skipping backup")
                .arg(entry)));
    }
    EXPECT_TRUE(log.Contains("<BackupManager>: Entry 'a' is not a file and not a symlink, skipping backup"));
    EXPECT_TRUE(log.Contains("<BackupManager>: Entry 'missing.txt' is not a file and not a symlink"));
    EXPECT_TRUE(log.Contains("<BackupManager>: Duplicated content entry './c.txt', skipping backup"));
    EXPECT_EQ(manager.GetRecords().copiedFiles, QList<QString>{"c.txt"});
    EXPECT_FALSE(Exists(Path("elsewhere/x")));
    EXPECT_FALSE(Exists(Path("x_backup")));
}

TEST_F(BackupManagerTest, AnEmptyListBacksUpTheWholeRootWithLinksAndEmptyFolders)
{
    ASSERT_TRUE(QDir().mkpath(Root("empty/nested")));
    WriteFile(Root(".hidden"), "not listed");
    ASSERT_TRUE(QFile::link("../c.txt", Root("a/relative-link")));
    ASSERT_TRUE(QFile::link(Root("gone"), Root("dangling")));
    ASSERT_TRUE(QFile::link("loop-b", Root("loop-a")));
    ASSERT_TRUE(QFile::link("loop-a", Root("loop-b")));
    BackupManager manager(Root(), {});
    const LogCapture log;
    ASSERT_EQ(manager.CreateBackup(), ReturnCode::Success);
    EXPECT_TRUE(log.Contains("<BackupManager>: Backup File List is Empty"));
    EXPECT_TRUE(QFileInfo(Backup("empty/nested")).isDir());
    EXPECT_EQ(Content(Backup("a/b.txt")), "b content");
    EXPECT_FALSE(Exists(Backup(".hidden")));
    for (const QString link : {"a/relative-link", "dangling", "loop-a", "loop-b"}) {
        EXPECT_TRUE(QFileInfo(Backup(link)).isSymLink()) << link.toStdString();
    }
    EXPECT_EQ(QFileInfo(Backup("a/relative-link")).symLinkTarget(), Backup("c.txt"));
    EXPECT_EQ(manager.GetRecords().copiedLinks.value("dangling"), "gone");
}

TEST_F(BackupManagerTest, RestoreBringsBackChangedAndDeletedEntriesThenRemovesTheBackup)
{
    ASSERT_TRUE(QDir().mkpath(Root("empty")));
    ASSERT_TRUE(QFile::link("c.txt", Root("link")));
    BackupManager manager(Root(), {});
    ASSERT_EQ(manager.CreateBackup(), ReturnCode::Success);

    WriteFile(Root("c.txt"), "changed");
    ASSERT_TRUE(QFile::remove(Root("a/b.txt")));
    ASSERT_TRUE(QDir().rmdir(Root("a")));
    ASSERT_TRUE(QDir().rmdir(Root("empty")));
    ASSERT_TRUE(QFile::remove(Root("link")));
    WriteFile(Root("link"), "a file where the link was");
    WriteFile(Root("new.txt"), "not in the backup");

    EXPECT_EQ(manager.EstimateRestoreTask(), 2 * manager.EstimateRemoveBackupTask());
    EXPECT_EQ(manager.EstimateRemoveBackupTask(),
              QByteArray("b content").size() + QByteArray("c content").size());
    ASSERT_EQ(manager.Restore(), ReturnCode::Success);
    EXPECT_EQ(Content(Root("c.txt")), "c content");
    EXPECT_EQ(Content(Root("a/b.txt")), "b content");
    EXPECT_TRUE(QFileInfo(Root("empty")).isDir());
    EXPECT_TRUE(QFileInfo(Root("link")).isSymLink());
    EXPECT_EQ(Content(Root("new.txt")), "not in the backup");
    EXPECT_FALSE(Exists(Backup()));
    EXPECT_TRUE(manager.GetRecords().copiedFiles.isEmpty());
    EXPECT_TRUE(manager.GetRecords().createdFolders.isEmpty());
    // Nothing is left over from the copies in either folder.
    EXPECT_EQ(QDir(Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name),
              QStringList({"a", "c.txt", "empty", "link", "new.txt"}));
}

TEST_F(BackupManagerTest, ARestoreOfADeletedRootRecreatesIt)
{
    BackupManager manager(Root(), {"a/b.txt", "c.txt"});
    ASSERT_EQ(manager.CreateBackup(), ReturnCode::Success);
    ASSERT_TRUE(QDir(Root()).removeRecursively());
    ASSERT_EQ(manager.Restore(), ReturnCode::Success);
    EXPECT_EQ(Content(Root("a/b.txt")), "b content");
    EXPECT_EQ(Content(Root("c.txt")), "c content");
}

TEST_F(BackupManagerTest, WithoutABackupRestoreAndRemovalFail)
{
    BackupManager manager(Root(), {"c.txt"});
    const LogCapture log;
    EXPECT_EQ(manager.Restore(), ReturnCode::Error);
    EXPECT_TRUE(log.Contains("<BackupManager>: No backup to restore from"));
    EXPECT_EQ(manager.RemoveBackup(), ReturnCode::Error);
    EXPECT_TRUE(log.Contains("<BackupManager>: No backup to remove"));
    EXPECT_EQ(RunAsync(manager, [&] { manager.RemoveBackupAsync(); }), ReturnCode::Error);
    EXPECT_TRUE(log.Contains("<BackupManager>: Cannot remove backup: directory '"));

    BackupManager missingRoot(Path("no-root"), {});
    EXPECT_EQ(missingRoot.CreateBackup(), ReturnCode::Error);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<BackupManager>: Directory '%1' does not exist").arg(Path("no-root"))));
    EXPECT_EQ(RunAsync(missingRoot, [&] { missingRoot.CreateBackupAsync(); }), ReturnCode::Error);
    EXPECT_TRUE(log.Contains("<BackupManager>: Cannot start creating backup"));

    // A backup into the root itself would be removed together with the originals.
    BackupManager intoItself(Root(), {"c.txt"});
    EXPECT_EQ(intoItself.CreateBackup(Root()), ReturnCode::Error);
    EXPECT_EQ(Content(Root("c.txt")), "c content");
}

TEST_F(BackupManagerTest, AFailedCopyRemovesThePartialBackup)
{
    // Nothing can be created in the backup's folder "a", so the second file cannot be copied.
    const TestSupport::LockedFolder locked(Backup("a"));
    if (!locked.IsActive()) {
        GTEST_SKIP() << "this file system cannot lock a folder";
    }
    BackupManager manager(Root(), {"c.txt", "a/b.txt"});
    const LogCapture log;
    EXPECT_EQ(manager.CreateBackup(), ReturnCode::Error);
    EXPECT_EQ(log.Messages().last(),
              QStringLiteral("<BackupManager>: Cannot copy '%1'").arg(Root("a/b.txt")));
    EXPECT_FALSE(Exists(Backup("c.txt")));
    EXPECT_TRUE(log.Contains("<BackupManager>: Deleted file: " + Backup("c.txt")));
    EXPECT_TRUE(manager.GetRecords().copiedFiles.isEmpty());
    EXPECT_EQ(Content(Root("c.txt")), "c content");
}

TEST_F(BackupManagerTest, ARestoreThatFailsKeepsTheBackupAndItsRecords)
{
    BackupManager manager(Root(), {"c.txt", "a/b.txt"});
    ASSERT_EQ(manager.CreateBackup(), ReturnCode::Success);
    const BackupRecords before = manager.GetRecords();
    WriteFile(Root("c.txt"), "changed");
    const TestSupport::LockedFolder locked(Root("a"));
    if (!locked.IsActive()) {
        GTEST_SKIP() << "this file system cannot lock a folder";
    }
    EXPECT_EQ(manager.Restore(), ReturnCode::Error);
    EXPECT_EQ(Content(Backup("c.txt")), "c content");
    EXPECT_EQ(Content(Backup("a/b.txt")), "b content");
    EXPECT_EQ(manager.GetRecords().copiedFiles, before.copiedFiles);
    EXPECT_EQ(manager.GetRecords().createdFolders, before.createdFolders);
    EXPECT_EQ(Content(Root("a/b.txt")), "b content");
}

TEST_F(BackupManagerTest, ARemovalThatMeetsAForeignFileKeepsItsFolderListed)
{
    BackupManager manager(Root(), {"a/b.txt", "c.txt"});
    ASSERT_EQ(manager.CreateBackup(), ReturnCode::Success);
    WriteFile(Backup("a/foreign.txt"), "not ours");
    const LogCapture log;
    EXPECT_EQ(manager.RemoveBackup(), ReturnCode::Error);
    EXPECT_EQ(manager.GetRecords().createdFolders, QList<QString>({Backup(), Backup("a")}));
    EXPECT_TRUE(manager.GetRecords().copiedFiles.isEmpty());
    EXPECT_EQ(Content(Backup("a/foreign.txt")), "not ours");
    EXPECT_TRUE(log.Contains("<BackupManager>: Deleted file: " + Backup("c.txt")));

    // Once the folder is empty a later removal finishes the job.
    ASSERT_TRUE(QFile::remove(Backup("a/foreign.txt")));
    EXPECT_EQ(manager.RemoveBackup(), ReturnCode::Success);
    EXPECT_FALSE(Exists(Backup()));
}

TEST_F(BackupManagerTest, AsynchronousOperationsReportProgressAndCompletion)
{
    BackupManager manager(Root(), {"a/b.txt", "c.txt"});
    EXPECT_EQ(manager.EstimateCreateBackupTask(),
              QByteArray("b content").size() + QByteArray("c content").size());
    QList<qint64> totals;
    QList<OperationType> operations;
    QObject::connect(&manager, &BackupManager::ProgressChanged,
                     [&](QString, OperationType operation, qint64 size) {
                         operations.append(operation);
                         totals.append(size);
                     });
    // A cancel while nothing runs is ignored and does not hit the next operation.
    manager.Cancel();
    ASSERT_EQ(RunAsync(manager, [&] { manager.CreateBackupAsync(); }), ReturnCode::Success);
    EXPECT_EQ(operations, QList<OperationType>({OperationType::FileCopied, OperationType::FileCopied}));
    EXPECT_EQ(totals, QList<qint64>({10, 20}));

    WriteFile(Root("c.txt"), "changed");
    totals.clear();
    ASSERT_EQ(RunAsync(manager, [&] { manager.RestoreAsync(); }), ReturnCode::Success);
    EXPECT_EQ(Content(Root("c.txt")), "c content");
    EXPECT_EQ(totals.last(), 2 * (manager.EstimateCreateBackupTask() + 2));
    EXPECT_FALSE(Exists(Backup()));
}

TEST_F(BackupManagerTest, ACancelledAsynchronousBackupLeavesNoFiles)
{
    // Enough files that the copy is still running when the first progress report arrives.
    constexpr int count = 3000;
    for (int i = 0; i < count; ++i) {
        WriteFile(Root(QStringLiteral("many/f%1").arg(i)), QByteArray(64, 'x'));
    }
    BackupManager manager(Root(), {});
    QList<qint64> totals;
    QObject::connect(&manager, &BackupManager::ProgressChanged, [&](QString, OperationType, qint64 size) {
        if (totals.isEmpty()) {
            manager.Cancel();
        }
        totals.append(size);
    });
    const LogCapture log;
    ASSERT_EQ(RunAsync(manager, [&] { manager.CreateBackupAsync(); }), ReturnCode::Cancel);
    EXPECT_FALSE(Exists(Backup()));
    EXPECT_TRUE(log.Contains("<BackupManager>: Creating backup is interrupted"));
    ASSERT_FALSE(totals.isEmpty());
    EXPECT_EQ(totals.last(), 0);
    EXPECT_LT(totals.size(), 2 * (count + 2));
    EXPECT_TRUE(manager.GetRecords().copiedFiles.isEmpty());
    EXPECT_TRUE(manager.GetRecords().createdFolders.isEmpty());
    EXPECT_EQ(QDir(Root("many")).entryList(QDir::Files).size(), count);
}
