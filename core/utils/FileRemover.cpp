#include "core/utils/FileRemover.h"

#include "core/log/Log.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::Core::Utils {

FileRemover::FileRemover(const QString& path, const QList<QString>& files, int flags)
    : flags(flags), files(files), path(path)
{
}

void FileRemover::Remove()
{
    errors.clear();
    interrupted = 0;
    bool ok = false;
    if (!files.isEmpty()) {
        ok = RemoveFiles();
    } else {
        const QFileInfo info(path);
        if (!info.isDir() || info.isSymLink()) {
            ok = RemoveFile(path);
        } else {
            QDir directory(path);
            ok = RemoveDirectory(directory);
        }
    }
    Q_EMIT Completed(interrupted ? ReturnCode::Cancel : ok ? ReturnCode::Success : ReturnCode::Error);
}

void FileRemover::Interrupt()
{
    interrupted = 1;
}

bool FileRemover::RemoveFiles()
{
    bool failed = false;
    for (const QString& entry : files) {
        if (interrupted) {
            return false;
        }
        const QString target = QDir::isRelativePath(entry) ? CombinePaths(path, entry) : entry;
        if (!RemoveFile(target)) {
            failed = true;
            if (flags == 0) {
                break;
            }
        }
    }
    return !failed;
}

bool FileRemover::RemoveFile(const QString& filePath)
{
    LogInfo(QStringLiteral("<FileRemover> Removing file '%1'").arg(filePath));
    // Deleting depends on the folder's rights only, so a read-only file goes without a change of mode.
    if (QFile::remove(filePath)) {
        LogInfo(QStringLiteral("<FileRemover> File '%1' removed").arg(filePath));
        return true;
    }
    const QFileInfo info(filePath);
    if (!info.exists() && !info.isSymLink()) {
        LogWarning(QStringLiteral("<FileRemover> File '%1' not found").arg(filePath));
        return true;
    }
    LogError(QStringLiteral("<FileRemover> File '%1' found, cannot remove").arg(filePath));
    errors.append(filePath);
    return false;
}

bool FileRemover::RemoveDirectory(QDir& directory)
{
    const QString absolute = directory.absolutePath();
    LogInfo(QStringLiteral("<FileRemover> Removing directory: %1").arg(absolute));
    if (!directory.exists()) {
        LogWarning(QStringLiteral("<FileRemover> The '%1' directory does not exist").arg(absolute));
        return true;
    }
    const QFileInfoList entries = directory.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
    for (const QFileInfo& entry : entries) {
        if (interrupted) {
            return false;
        }
        bool removed = false;
        if (entry.isDir() && !entry.isSymLink()) {
            QDir child(entry.absoluteFilePath());
            removed = RemoveDirectory(child);
        } else {
            removed = RemoveFile(entry.absoluteFilePath());
        }
        if (!removed && flags == 0) {
            return false;
        }
    }
    if (interrupted) {
        return false;
    }
    return QDir().rmdir(absolute);
}

} // namespace BramoInstaller::Core::Utils
