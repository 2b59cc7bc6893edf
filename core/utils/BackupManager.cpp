#include "core/utils/BackupManager.h"

#include "core/log/Log.h"

#include <QFileInfo>
#include <QSet>
#include <QThread>

namespace BramoInstaller::Core::Utils {

namespace {

const QString tag = QStringLiteral("<BackupManager>: ");

// An entry may name only what lies below the root, whatever way its text is written.
bool LeavesRoot(const QString& cleaned)
{
    return QDir::isAbsolutePath(cleaned) || cleaned == QLatin1String("..") ||
           cleaned.startsWith(QLatin1String("../"));
}

QString TargetRelativeToLinkFolder(const QFileInfo& link)
{
    const QString relative = QDir(link.absolutePath()).relativeFilePath(link.symLinkTarget());
    return relative.isEmpty() ? QStringLiteral(".") : relative;
}

} // namespace

// The lists a selection fills, with sets beside them so that each test for a duplicate is quick.
struct BackupManager::Selection
{
    QList<QString>& files;
    QList<QString>& folders;
    QMap<QString, QString>& links;
    QSet<QString> entries;
    QSet<QString> folderSet;

    bool Contains(const QString& entry) const { return entries.contains(entry); }
    void AddFolder(const QString& folder)
    {
        if (!folderSet.contains(folder)) {
            folderSet.insert(folder);
            folders.append(folder);
        }
    }
    void Add(const QString& entry, const QFileInfo& info)
    {
        entries.insert(entry);
        if (info.isSymLink()) {
            links.insert(entry, TargetRelativeToLinkFolder(info));
            return;
        }
        files.append(entry);
        const QString folder = QFileInfo(entry).path();
        if (folder != QLatin1String(".")) {
            AddFolder(folder);
        }
    }
};

BackupManager::BackupManager(const QString& root, const QList<QString>& paths)
    : paths(paths), root(QDir::cleanPath(QDir(root).absolutePath()))
{
    RegisterOperationTypeMetaType();
}

BackupManager::~BackupManager()
{
    if (thread) {
        cancelRequested->store(true);
        thread->wait();
        delete runningWorker.data();
        delete thread.data();
    }
}

ReturnCode BackupManager::CreateBackup(const QString& backupDirName)
{
    QList<QString> folders;
    if (RefuseWhileRunning() || !PrepareBackup(backupDirName, folders)) {
        return ReturnCode::Error;
    }
    return MakeWorker(folders, false)->CreateBackup();
}

void BackupManager::CreateBackupAsync(const QString& backupDirName)
{
    QList<QString> folders;
    if (RefuseWhileRunning()) {
        Q_EMIT AsyncOperationCompleted(ReturnCode::Error);
        return;
    }
    if (!PrepareBackup(backupDirName, folders)) {
        LogError(tag + QStringLiteral("Cannot start creating backup"));
        Q_EMIT AsyncOperationCompleted(ReturnCode::Error);
        return;
    }
    StartAsync(MakeWorker(folders, true), &BackupWorker::CreateBackup);
}

ReturnCode BackupManager::Restore()
{
    if (RefuseWhileRunning()) {
        return ReturnCode::Error;
    }
    return MakeWorker({}, false)->Restore();
}

void BackupManager::RestoreAsync()
{
    if (RefuseWhileRunning()) {
        Q_EMIT AsyncOperationCompleted(ReturnCode::Error);
        return;
    }
    StartAsync(MakeWorker({}, true), &BackupWorker::Restore);
}

ReturnCode BackupManager::RemoveBackup()
{
    if (RefuseWhileRunning()) {
        return ReturnCode::Error;
    }
    return MakeWorker({}, false)->RemoveBackup();
}

void BackupManager::RemoveBackupAsync()
{
    if (RefuseWhileRunning()) {
        Q_EMIT AsyncOperationCompleted(ReturnCode::Error);
        return;
    }
    if (backupPath.isEmpty() || !QFileInfo(backupPath).isDir()) {
        LogError(tag + QStringLiteral("Cannot remove backup: directory '%1' does not exist")
                           .arg(QFileInfo(backupPath).absoluteFilePath()));
        Q_EMIT AsyncOperationCompleted(ReturnCode::Error);
        return;
    }
    StartAsync(MakeWorker({}, true), &BackupWorker::RemoveBackup);
}

void BackupManager::Cancel()
{
    if (running) {
        cancelRequested->store(true);
    }
}

qint64 BackupManager::EstimateCreateBackupTask()
{
    QList<QString> files;
    QList<QString> folders;
    links.clear();
    if (fetchContent(files, folders, links, paths) != ReturnCode::Success) {
        return 0;
    }
    qint64 total = 0;
    for (const QString& file : files) {
        total += QFileInfo(root.filePath(file)).size();
    }
    return total;
}

qint64 BackupManager::EstimateRemoveBackupTask()
{
    const QDir backup(backupPath);
    qint64 total = 0;
    for (const QString& file : records.copiedFiles) {
        total += QFileInfo(backup.filePath(file)).size();
    }
    return total;
}

qint64 BackupManager::EstimateRestoreTask()
{
    return 2 * EstimateRemoveBackupTask();
}

QList<QString> BackupManager::GetBackupFileList() const
{
    return links.keys() + contentFiles;
}

ReturnCode BackupManager::fetchContent(QList<QString>& files, QList<QString>& folders,
                                       QMap<QString, QString>& links, const QList<QString>& paths)
{
    if (!root.exists()) {
        Log::Instance().WriteFormatted(LogLevel::Error, false,
                                       tag + QStringLiteral("Directory '{}' does not exist"),
                                       root.absolutePath());
        return ReturnCode::Error;
    }
    Selection selection{files, folders, links, {}, {}};
    for (const QString& entry : files) {
        selection.entries.insert(entry);
    }
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        selection.entries.insert(it.key());
    }
    for (const QString& folder : folders) {
        selection.folderSet.insert(folder);
    }
    if (paths.isEmpty()) {
        LogWarning(tag + QStringLiteral("Backup File List is Empty"));
        fetchWholeDir(root.absolutePath(), QString(), selection);
        return ReturnCode::Success;
    }
    for (const QString& path : paths) {
        const QString entry = QDir::cleanPath(QDir::fromNativeSeparators(path));
        if (path.isEmpty() || LeavesRoot(entry)) {
            LogWarningFormatted(tag + QStringLiteral("Content entry '{}' out of directory, skipping backup"),
                                path);
            continue;
        }
        const QFileInfo info(root.filePath(entry));
        if (!info.isFile() && !info.isSymLink()) {
            LogWarningFormatted(
                tag + QStringLiteral("Entry '{}' is not a file and not a symlink, skipping backup"), path);
            continue;
        }
        if (selection.Contains(entry)) {
            LogWarningFormatted(tag + QStringLiteral("Duplicated content entry '{}', skipping backup"), path);
            continue;
        }
        selection.Add(entry, info);
    }
    return ReturnCode::Success;
}

void BackupManager::fetchWholeDir(const QString& base, const QString& relative, Selection& selection) const
{
    const QString folder = relative.isEmpty() ? base : base + QLatin1Char('/') + relative;
    // Broken links are listed too (QDir::System), so that a dangling link is backed up like any other.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    if (entries.isEmpty() && !relative.isEmpty()) {
        selection.AddFolder(relative);
    }
    for (const QFileInfo& info : entries) {
        const QString name =
            relative.isEmpty() ? info.fileName() : relative + QLatin1Char('/') + info.fileName();
        if (info.isFile() || info.isSymLink()) {
            if (selection.Contains(name)) {
                LogWarningFormatted(tag + QStringLiteral("Duplicated content entry '{}', skipping backup"),
                                    name);
            } else {
                selection.Add(name, info);
            }
        } else if (info.isDir()) {
            fetchWholeDir(base, name, selection);
        } else {
            LogWarningFormatted(tag + QStringLiteral("Unrecognized entity '{}', skipping backup"),
                                info.absoluteFilePath());
        }
    }
}

QString BackupManager::makeBackupDirName(const QString& name)
{
    return name.isEmpty() ? root.path() + QStringLiteral("_backup") : name;
}

bool BackupManager::PrepareBackup(const QString& backupDirName, QList<QString>& folders)
{
    contentFiles.clear();
    links.clear();
    if (fetchContent(contentFiles, folders, links, paths) != ReturnCode::Success) {
        return false;
    }
    backupPath = QDir::cleanPath(QDir(makeBackupDirName(backupDirName)).absolutePath());
    // Removing such a backup would delete the very files it was meant to keep.
    if (backupPath == root.absolutePath()) {
        LogError(tag +
                 QStringLiteral("Backup directory '%1' is the directory being backed up").arg(backupPath));
        return false;
    }
    folders.prepend(QStringLiteral("."));
    return true;
}

std::unique_ptr<BackupWorker> BackupManager::MakeWorker(const QList<QString>& folders, bool emitSignals)
{
    return std::make_unique<BackupWorker>(root, QDir(backupPath), contentFiles, folders, links, records,
                                          emitSignals, cancelRequested);
}

void BackupManager::StartAsync(std::unique_ptr<BackupWorker> worker, ReturnCode (BackupWorker::*operation)())
{
    cancelRequested->store(false);
    running = true;
    // The thread deletes the worker and then itself once the operation has completed.
    auto* workerThread = new QThread();
    BackupWorker* const movedWorker = worker.release();
    movedWorker->moveToThread(workerThread);
    connect(workerThread, &QThread::started, movedWorker, operation);
    connect(movedWorker, &BackupWorker::ProgressChanged, this, &BackupManager::ProgressChanged);
    connect(movedWorker, &BackupWorker::Completed, this, &BackupManager::OnWorkerCompleted);
    // Direct: the thread must be able to end while this one waits for it.
    connect(movedWorker, &BackupWorker::Completed, workerThread, &QThread::quit, Qt::DirectConnection);
    connect(workerThread, &QThread::finished, movedWorker, &QObject::deleteLater);
    connect(workerThread, &QThread::finished, workerThread, &QObject::deleteLater);
    thread = workerThread;
    runningWorker = movedWorker;
    workerThread->start(QThread::InheritPriority);
}

bool BackupManager::RefuseWhileRunning()
{
    if (!running) {
        return false;
    }
    LogError(tag + QStringLiteral("Another backup operation is still running"));
    return true;
}

void BackupManager::OnWorkerCompleted(ReturnCode status)
{
    running = false;
    Q_EMIT AsyncOperationCompleted(status);
}

} // namespace BramoInstaller::Core::Utils
