#pragma once

#include "core/types/CoreEnums.h"
#include "core/utils/OperationType.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

namespace BramoInstaller::Core::Utils {

/// What a backup holds: entries relative to the root (and to the backup folder), the folders it created
/// (absolute, in creation order) and the links it recreated with their targets relative to the link's
/// folder. Restore and removal work from it; entries that could not be removed stay listed.
struct BackupRecords
{
    QList<QString> copiedFiles;
    QList<QString> createdFolders;
    QMap<QString, QString> copiedLinks;
};

/// Does the work of one BackupManager operation, on the caller's thread or on a worker thread. It reads
/// and updates the manager's records, which must outlive it.
class BackupWorker : public QObject
{
    Q_OBJECT

public:
    /// files and folders are relative to root; links maps relative link paths to their targets.
    /// cancelRequested is shared with the manager, which may set it from any thread.
    BackupWorker(const QDir& root, const QDir& backupDir, const QList<QString>& files,
                 const QList<QString>& folders, const QMap<QString, QString>& links, BackupRecords& records,
                 bool emitSignals, std::shared_ptr<std::atomic<bool>> cancelRequested);

Q_SIGNALS:
    /// size is the running total: each entry adds its size plus one, and a rollback counts back down.
    void ProgressChanged(QString currentEntry, BramoInstaller::Core::Utils::OperationType operation,
                         qint64 size);
    void Completed(BramoInstaller::Core::ReturnCode status);

public Q_SLOTS:
    /// Copies the selection from the root into the backup folder and records it; a failure or a cancel
    /// removes what was already copied.
    Core::ReturnCode CreateBackup();
    /// Copies the recorded entries back over the root and, when all are back, removes the backup. A failure
    /// or a cancel keeps the backup as it is.
    Core::ReturnCode Restore();
    /// Removes the recorded entries and created folders from the backup folder.
    Core::ReturnCode RemoveBackup();

private:
    struct CopyJob
    {
        QDir source;
        QDir destination;
        QList<QString> files;
        QList<QString> folders;
        QMap<QString, QString> links;
        bool record;
    };

    Core::ReturnCode Copy(const CopyJob& job);
    bool CopyOneFile(const CopyJob& job, const QString& entry, QString& failure);
    bool CopyOneLink(const CopyJob& job, const QString& entry, const QString& target, QString& failure);
    bool EnsureFolder(const QDir& destination, const QString& relativeFolder, bool record);
    Core::ReturnCode Interrupt(const CopyJob& job);
    Core::ReturnCode Fail(const QString& text, bool rollBack);
    void RollBack(bool withProgress);
    bool RemoveRecordedEntries(QList<QString>& remaining);
    bool RemoveCreatedFolders(QList<QString>& remaining);
    Core::ReturnCode InterruptRemoval(const QList<QString>& failedFiles, const QList<QString>& failedFolders);
    bool CancelPending();
    void CountProgress(const QString& entry, OperationType operation, qint64 size);
    void Finish(Core::ReturnCode status);

    QDir root;
    QDir backupDir;
    QList<QString> files;
    QList<QString> folders;
    QMap<QString, QString> links;
    BackupRecords& records;
    bool emitProgress;
    bool emitCompleted;
    bool interruptible = true;
    std::shared_ptr<std::atomic<bool>> cancelRequested;
    qint64 progressTotal = 0;
    QMutex progressMutex;
    bool countDown = false;
    // What each entry added to the progress, so a rollback counts back exactly to where it started.
    QHash<QString, qint64> countedSizes;
};

} // namespace BramoInstaller::Core::Utils
