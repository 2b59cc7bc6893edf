#pragma once

#include "core/types/CoreEnums.h"
#include "core/utils/BackupWorker.h"
#include "core/utils/OperationType.h"

#include <QDir>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

namespace BramoInstaller::Core::Utils {

/// Keeps a restorable copy of chosen files of a folder (the root): backs them up, with their links, into
/// a backup folder, copies them back over the root, and removes the backup again, each synchronously or
/// on a worker thread with progress and cancellation. It copies; it never moves or changes what it backs
/// up. Every file operation is journaled in the main log. A running asynchronous operation updates the
/// manager's records: start no other operation until AsyncOperationCompleted.
class BackupManager : public QObject
{
    Q_OBJECT

public:
    /// paths: the files and links to back up, relative to root; empty means the whole root.
    BackupManager(const QString& root, const QList<QString>& paths);
    /// Cancels a running asynchronous operation and waits for it.
    ~BackupManager() override;

    /// Backs up into backupDirName, or "<root>_backup" when it is empty.
    Core::ReturnCode CreateBackup(const QString& backupDirName = QString());
    void CreateBackupAsync(const QString& backupDirName = QString());
    Core::ReturnCode Restore();
    void RestoreAsync();
    Core::ReturnCode RemoveBackup();
    void RemoveBackupAsync();

    /// Bytes of the files a backup would copy.
    qint64 EstimateCreateBackupTask();
    /// Bytes of the backed-up files; a restore copies them back and then removes them, twice as much.
    qint64 EstimateRemoveBackupTask();
    qint64 EstimateRestoreTask();

    /// The selected links followed by the selected files, relative to the root.
    QList<QString> GetBackupFileList() const;
    QString GetBackupDirectory() const { return backupPath; }
    /// What the existing backup holds (see BackupRecords).
    const BackupRecords& GetRecords() const { return records; }

public Q_SLOTS:
    /// Asks the running asynchronous operation to stop; it undoes a half-made backup and then completes
    /// with Cancel. Does nothing when no asynchronous operation runs. Safe from any thread.
    void Cancel();

Q_SIGNALS:
    void ProgressChanged(QString currentEntry, BramoInstaller::Core::Utils::OperationType operation,
                         qint64 size);
    void AsyncOperationCompleted(BramoInstaller::Core::ReturnCode status);
    /// For users of the manager; the operations here report a cancel through AsyncOperationCompleted.
    void Interrupted();

private:
    Core::ReturnCode fetchContent(QList<QString>& files, QList<QString>& folders,
                                  QMap<QString, QString>& links, const QList<QString>& paths);
    struct Selection;
    void fetchWholeDir(const QString& base, const QString& relative, Selection& selection) const;
    QString makeBackupDirName(const QString& name);
    bool PrepareBackup(const QString& backupDirName, QList<QString>& folders);
    std::unique_ptr<BackupWorker> MakeWorker(const QList<QString>& folders, bool emitSignals);
    void StartAsync(std::unique_ptr<BackupWorker> worker, Core::ReturnCode (BackupWorker::*operation)());
    bool RefuseWhileRunning();
    void OnWorkerCompleted(Core::ReturnCode status);

    QList<QString> paths;
    QDir root;
    QString backupPath;
    BackupRecords records;
    QMap<QString, QString> links;
    QList<QString> contentFiles;
    std::shared_ptr<std::atomic<bool>> cancelRequested = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> running{false};
    QPointer<QThread> thread;
    // The running operation's worker, so a manager destroyed before the worker's own deferred deletion
    // ran (a process ending right after the operation) still frees it.
    QPointer<BackupWorker> runningWorker;
};

} // namespace BramoInstaller::Core::Utils
