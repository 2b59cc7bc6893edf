#include "core/utils/BackupWorker.h"

#include "core/log/Log.h"
#include "core/platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUuid>

namespace BramoInstaller::Core::Utils {

namespace {

const QString tag = QStringLiteral("<BackupManager>: ");

void Journal(OperationType operation, const QString& path)
{
    LogInfo(tag + JournalPrefix(operation) + path);
}

// A fresh name beside the destination: the copy is finished there and then renamed over the destination,
// which therefore is either the old entry or the complete new one.
QString TemporarySibling(const QString& destination)
{
    return QFileInfo(destination).absolutePath() + QStringLiteral("/.bramo-backup-") +
           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
}

bool IsGone(const QFileInfo& info)
{
    return !info.exists() && !info.isSymLink();
}

bool IsEmptyFolder(const QString& path)
{
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

BackupWorker::BackupWorker(const QDir& root, const QDir& backupDir, const QList<QString>& files,
                           const QList<QString>& folders, const QMap<QString, QString>& links,
                           BackupRecords& records, bool emitSignals,
                           std::shared_ptr<std::atomic<bool>> cancelRequested)
    : root(root), backupDir(backupDir), files(files), folders(folders), links(links), records(records),
      emitProgress(emitSignals), emitCompleted(emitSignals), cancelRequested(std::move(cancelRequested))
{
    RegisterOperationTypeMetaType();
}

ReturnCode BackupWorker::CreateBackup()
{
    return Copy({root, backupDir, files, folders, links, true});
}

ReturnCode BackupWorker::Restore()
{
    if (records.copiedFiles.isEmpty() && records.createdFolders.isEmpty() && records.copiedLinks.isEmpty()) {
        LogError(tag + QStringLiteral("No backup to restore from"));
        Finish(ReturnCode::Error);
        return ReturnCode::Error;
    }
    const bool signalCompletion = emitCompleted;
    emitCompleted = false;
    // The root itself and the folders the backup made come back too, so a deleted root or an emptied
    // folder is restored whole.
    QList<QString> restoreFolders = {QStringLiteral(".")};
    for (const QString& folder : records.createdFolders) {
        const QString relative = backupDir.relativeFilePath(folder);
        if (relative != QLatin1String(".") && !relative.startsWith(QLatin1String(".."))) {
            restoreFolders.append(relative);
        }
    }
    const ReturnCode result =
        Copy({backupDir, root, records.copiedFiles, restoreFolders, records.copiedLinks, false});
    if (result == ReturnCode::Success) {
        RemoveBackup();
    }
    emitCompleted = signalCompletion;
    Finish(result);
    return result;
}

ReturnCode BackupWorker::RemoveBackup()
{
    if (records.copiedFiles.isEmpty() && records.createdFolders.isEmpty() && records.copiedLinks.isEmpty()) {
        LogError(tag + QStringLiteral("No backup to remove"));
        Finish(ReturnCode::Error);
        return ReturnCode::Error;
    }
    QList<QString> failedFiles;
    if (!RemoveRecordedEntries(failedFiles)) {
        return InterruptRemoval(failedFiles, {});
    }
    QList<QString> failedFolders;
    if (!RemoveCreatedFolders(failedFolders)) {
        return InterruptRemoval(failedFiles, failedFolders);
    }
    for (const QString& entry : failedFiles) {
        LogError(tag + QStringLiteral("Cannot remove file '%1' from backup").arg(entry));
    }
    for (const QString& folder : failedFolders) {
        LogError(tag + QStringLiteral("Cannot remove dir '%1' from backup").arg(folder));
    }
    const ReturnCode result =
        failedFiles.isEmpty() && failedFolders.isEmpty() ? ReturnCode::Success : ReturnCode::Error;
    Finish(result);
    return result;
}

ReturnCode BackupWorker::Copy(const CopyJob& job)
{
    for (const QString& folder : job.folders) {
        if (CancelPending()) {
            return Interrupt(job);
        }
        if (!EnsureFolder(job.destination, folder, job.record)) {
            return Fail(QStringLiteral("Cannot backup directory '%1'").arg(folder), job.record);
        }
    }
    QString failure;
    for (const QString& entry : job.files) {
        if (CancelPending()) {
            return Interrupt(job);
        }
        if (!CopyOneFile(job, entry, failure)) {
            return Fail(failure, job.record);
        }
    }
    for (auto it = job.links.cbegin(); it != job.links.cend(); ++it) {
        if (CancelPending()) {
            return Interrupt(job);
        }
        if (!CopyOneLink(job, it.key(), it.value(), failure)) {
            return Fail(failure, job.record);
        }
    }
    Finish(ReturnCode::Success);
    return ReturnCode::Success;
}

bool BackupWorker::CopyOneFile(const CopyJob& job, const QString& entry, QString& failure)
{
    const QString source = job.source.filePath(entry);
    const QString destination = job.destination.filePath(entry);
    if (!EnsureFolder(job.destination, QFileInfo(entry).path(), job.record)) {
        failure = QStringLiteral("Cannot create destination for '%1'").arg(destination);
        return false;
    }
    const QString temporary = TemporarySibling(destination);
    if (!Platform::CopyToNewFile(source, temporary)) {
        failure = QStringLiteral("Cannot copy '%1'").arg(source);
        return false;
    }
    if (!Platform::RenameReplacing(temporary, destination)) {
        QFile::remove(temporary);
        failure = QStringLiteral("Cannot overwrite '%1'").arg(destination);
        return false;
    }
    Journal(OperationType::FileCopied, source);
    if (job.record) {
        records.copiedFiles.append(entry);
    }
    CountProgress(entry, OperationType::FileCopied, QFileInfo(source).size());
    return true;
}

bool BackupWorker::CopyOneLink(const CopyJob& job, const QString& entry, const QString& target,
                               QString& failure)
{
    const QString destination = job.destination.filePath(entry);
    if (!EnsureFolder(job.destination, QFileInfo(entry).path(), job.record)) {
        failure = QStringLiteral("Cannot create destination for '%1'").arg(destination);
        return false;
    }
    const QString temporary = TemporarySibling(destination);
    if (!QFile::link(target, temporary)) {
        failure = QStringLiteral("Cannot copy link '%1'").arg(entry);
        return false;
    }
    if (!Platform::RenameReplacing(temporary, destination)) {
        QFile::remove(temporary);
        failure = QStringLiteral("Cannot overwrite '%1'").arg(destination);
        return false;
    }
    Journal(OperationType::LinkCopied, entry);
    if (job.record) {
        records.copiedLinks.insert(entry, target);
    }
    CountProgress(entry, OperationType::LinkCopied, QFileInfo(job.source.filePath(entry)).size());
    return true;
}

bool BackupWorker::EnsureFolder(const QDir& destination, const QString& relativeFolder, bool record)
{
    QString current = destination.absolutePath();
    const auto create = [&](const QString& parent, const QString& name, const QString& path) {
        if (!QDir(parent).mkdir(name)) {
            return false;
        }
        Journal(OperationType::FolderCreated, path);
        if (record) {
            records.createdFolders.append(path);
        }
        return true;
    };
    if (!QFileInfo(current).isDir()) {
        const QFileInfo self(current);
        if (!create(self.path(), self.fileName(), current)) {
            return false;
        }
    }
    for (const QString& part : relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) {
            continue;
        }
        const QString next = QDir::cleanPath(current + QLatin1Char('/') + part);
        if (!QFileInfo(next).isDir() && !create(current, part, next)) {
            return false;
        }
        current = next;
    }
    return true;
}

ReturnCode BackupWorker::Interrupt(const CopyJob& job)
{
    cancelRequested->store(false);
    if (job.record) {
        countDown = true;
        RollBack(true);
        countDown = false;
        LogInfo(tag + QStringLiteral("Creating backup is interrupted"));
    } else {
        LogInfo(tag + QStringLiteral("Restoring backup is interrupted"));
    }
    Finish(ReturnCode::Cancel);
    return ReturnCode::Cancel;
}

ReturnCode BackupWorker::Fail(const QString& text, bool rollBack)
{
    if (rollBack) {
        RollBack(false);
    }
    LogError(tag + text);
    Finish(ReturnCode::Error);
    return ReturnCode::Error;
}

void BackupWorker::RollBack(bool withProgress)
{
    if (records.copiedFiles.isEmpty() && records.createdFolders.isEmpty() && records.copiedLinks.isEmpty()) {
        return;
    }
    const bool wasInterruptible = interruptible;
    const bool signalCompletion = emitCompleted;
    const bool signalProgress = emitProgress;
    interruptible = false;
    emitCompleted = false;
    emitProgress = signalProgress && withProgress;
    RemoveBackup();
    interruptible = wasInterruptible;
    emitCompleted = signalCompletion;
    emitProgress = signalProgress;
}

bool BackupWorker::RemoveRecordedEntries(QList<QString>& failed)
{
    // Links were recreated last, so they go first.
    const QList<QString> entries = records.copiedFiles + records.copiedLinks.keys();
    const auto keepOnly = [this](const QList<QString>& remaining) {
        QList<QString> keptFiles;
        QMap<QString, QString> keptLinks;
        for (const QString& entry : remaining) {
            if (records.copiedLinks.contains(entry)) {
                keptLinks.insert(entry, records.copiedLinks.value(entry));
            } else {
                keptFiles.append(entry);
            }
        }
        records.copiedFiles = keptFiles;
        records.copiedLinks = keptLinks;
    };
    for (qsizetype index = entries.size() - 1; index >= 0; --index) {
        if (CancelPending()) {
            keepOnly(entries.mid(0, index + 1) + failed);
            return false;
        }
        const QString& entry = entries.at(index);
        const QString path = backupDir.filePath(entry);
        const QFileInfo info(path);
        if (IsGone(info)) {
            continue;
        }
        const qint64 size = countedSizes.value(entry, info.isSymLink() ? 0 : info.size());
        if ((info.isFile() || info.isSymLink()) && QFile::remove(path)) {
            Journal(OperationType::FileDeleted, path);
            CountProgress(entry, OperationType::FileDeleted, size);
        } else {
            failed.prepend(entry);
        }
    }
    keepOnly(failed);
    return true;
}

bool BackupWorker::RemoveCreatedFolders(QList<QString>& failed)
{
    const QList<QString> created = records.createdFolders;
    for (qsizetype index = created.size() - 1; index >= 0; --index) {
        if (CancelPending()) {
            records.createdFolders = created.mid(0, index + 1) + failed;
            return false;
        }
        const QString& path = created.at(index);
        const QFileInfo info(path);
        if (IsGone(info)) {
            continue;
        }
        if (info.isDir() && !info.isSymLink() && IsEmptyFolder(path) &&
            QDir(info.path()).rmdir(info.fileName())) {
            Journal(OperationType::EmptyFolderDeleted, path);
        } else {
            failed.prepend(path);
        }
    }
    records.createdFolders = failed;
    return true;
}

ReturnCode BackupWorker::InterruptRemoval(const QList<QString>& failedFiles,
                                          const QList<QString>& failedFolders)
{
    cancelRequested->store(false);
    for (const QString& entry : failedFiles) {
        LogError(tag + QStringLiteral("Cannot remove file '%1' from backup").arg(entry));
    }
    for (const QString& folder : failedFolders) {
        LogError(tag + QStringLiteral("Cannot remove dir '%1' from backup").arg(folder));
    }
    LogInfo(tag + QStringLiteral("Removing backup is interrupted"));
    Finish(ReturnCode::Cancel);
    return ReturnCode::Cancel;
}

bool BackupWorker::CancelPending()
{
    return interruptible && cancelRequested->load();
}

void BackupWorker::CountProgress(const QString& entry, OperationType operation, qint64 size)
{
    if (!countDown && operation != OperationType::FileDeleted) {
        countedSizes.insert(entry, size);
    }
    qint64 total = 0;
    {
        const QMutexLocker lock(&progressMutex);
        progressTotal += countDown ? -(size + 1) : size + 1;
        total = progressTotal;
    }
    if (emitProgress) {
        Q_EMIT ProgressChanged(entry, operation, total);
    }
}

void BackupWorker::Finish(ReturnCode status)
{
    if (emitCompleted) {
        Q_EMIT Completed(status);
    }
}

} // namespace BramoInstaller::Core::Utils
