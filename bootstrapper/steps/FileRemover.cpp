/*
 * Deletes a list of files or a whole folder tree and reports the outcome in one Completed signal.
 * Remove and RemoveAsync both end in Run, the latter through a second FileRemover that lives on
 * the thread and whose signal is relayed. Owner and worker share one atomic stop flag, which the
 * loops read before each entry, so a stop takes effect between two deletions.
 */
#include "bootstrapper/steps/FileRemover.h"

#include "core/log/Log.h"
#include "core/utils/FileRemoval.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::Bootstrapper {

namespace {

// A read-only file cannot be deleted by some file systems' rules; one retry with the owner's write bit.
bool RemoveWithRetry(const QString& path)
{
    if (QFile::remove(path)) {
        return true;
    }
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

} // namespace

FileRemover::FileRemover(QList<QString> files, QString rootFolder)
    : files(std::move(files)), rootFolder(std::move(rootFolder))
{
}

FileRemover::FileRemover(QString path) : path(std::move(path)) {}

FileRemover::~FileRemover()
{
    // quit takes effect once a running Run has returned, so the wait lasts until the removal has
    // ended; deleting the worker before that would pull it away from under its own code.
    thread.quit();
    thread.wait();
    worker.reset();
}

void FileRemover::Remove()
{
    stopRequested->store(false);
    Run();
}

void FileRemover::Run()
{
    // The constructors fill either files or path, and an empty list selects the folder mode.
    const bool result = files.isEmpty() ? RemoveFolder(path) : RemoveFiles();
    // A stop outranks the result: one that arrives after the last deletion is still reported as
    // Cancel.
    if (stopRequested->load()) {
        Q_EMIT Completed(Core::ReturnCode::Cancel);
    } else {
        Q_EMIT Completed(result ? Core::ReturnCode::Success : Core::ReturnCode::Error);
    }
}

bool FileRemover::RemoveFiles()
{
    for (const QString& name : files) {
        if (stopRequested->load()) {
            return false;
        }
        Core::LogInfo(QStringLiteral("<FileRemover> Removed file %1").arg(name));
        const QString filePath = rootFolder + QLatin1Char('/') + name;
        const QFileInfo info(filePath);
        // exists() follows links, so a link with a missing target needs the second test to be
        // deleted too. A file that is already gone is no failure.
        if (!info.exists() && !info.isSymLink()) {
            Core::LogWarning(QStringLiteral("<FileRemover> File '%1' is not found").arg(filePath));
            continue;
        }
        if (!RemoveWithRetry(filePath)) {
            Core::LogError(
                QStringLiteral("<FileRemover> File '%1' is found, cannot remove it").arg(filePath));
            // The first file that stays ends the run: later names are not tried and empty folders
            // are left in place.
            return false;
        }
    }
    Core::Utils::RemoveEmptyDirectoriesDown(rootFolder);
    return true;
}

bool FileRemover::RemoveFolder(const QString& folder)
{
    const QFileInfo folderInfo(folder);
    Core::LogInfo(QStringLiteral("<Bootstrapper> Removing %1").arg(folderInfo.absoluteFilePath()));
    if (!folderInfo.exists() && !folderInfo.isSymLink()) {
        return true;
    }
    // Hidden and system entries must be listed as well, since one left behind would keep rmdir
    // from removing the folder.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        if (stopRequested->load()) {
            return false;
        }
        const QString entry = entries.next();
        const QFileInfo info = entries.fileInfo();
        if (info.isDir() && !info.isSymLink()) {
            // The result can be ignored: if a/b/x cannot be deleted, b stays, so rmdir on a fails
            // too and the final existence test returns false.
            RemoveFolder(entry);
            continue;
        }
        Core::LogInfo(QStringLiteral("<FileRemover> Removed file %1").arg(entry));
        if (!RemoveWithRetry(entry)) {
            Core::LogError(QStringLiteral("<FileRemover> Can not remove the file '%1'").arg(entry));
        }
    }
    QDir().rmdir(folderInfo.absoluteFilePath());
    return !QFileInfo::exists(folderInfo.absoluteFilePath());
}

void FileRemover::RemoveAsync()
{
    thread.quit();
    thread.wait();
    worker.reset();
    stopRequested->store(false);
    worker.reset(files.isEmpty() ? new FileRemover(path) : new FileRemover(files, rootFolder));
    // The worker was built with a flag of its own; it must get the shared one before the thread
    // starts, or Stop would not reach it.
    worker->stopRequested = stopRequested;
    worker->moveToThread(&thread);
    connect(&thread, &QThread::started, worker.get(), &FileRemover::Run);
    connect(worker.get(), &FileRemover::Completed, this, &FileRemover::Completed);
    connect(worker.get(), &FileRemover::Completed, &thread, &QThread::quit);
    thread.start(QThread::InheritPriority);
}

void FileRemover::Stop()
{
    stopRequested->exchange(true);
}

} // namespace BramoInstaller::Bootstrapper
