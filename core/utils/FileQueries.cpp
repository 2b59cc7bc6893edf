/*
 * Answers questions about paths without changing the disk: access rights, fitness as an empty
 * target folder, free space, block size and mount point. GetLastExistingDirectory and
 * GetFirstExistingPath climb from a path towards the root, and the volume queries start from the
 * former, so they also work for a folder that does not exist yet. They differ when no answer can
 * be had: GetFreeDiskSpace throws, GetVolumeBlockSize gives 0, and GetRootPath throws without an
 * existing folder but falls back to the path itself without a mount point.
 */
#include "core/utils/FileQueries.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/platform/FileSystem.h"
#include "core/platform/MountTable.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace BramoInstaller::Core::Utils {

quint8 CheckPathAccess(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return PathAccessMissing;
    }
    // Each bit stands for a right that is lacking, so 0 means full access. A file that can be read
    // but neither written nor executed gives PathAccessNotWritable | PathAccessNotExecutable.
    quint8 bits = 0;
    if (!info.isReadable()) {
        bits |= PathAccessNotReadable;
    }
    if (!info.isWritable()) {
        bits |= PathAccessNotWritable;
    }
    if (!info.isExecutable()) {
        bits |= PathAccessNotExecutable;
    }
    return bits;
}

bool EmptyDirectoryForPrerequisiteCheck(const QString& directory, const QString& allowedEntry)
{
    const QFileInfo info(directory);
    if (info.isFile()) {
        LogInfo(QStringLiteral("<EmptyDirectoryForPrerequisiteCheck> requested directory is a file"));
        return false;
    }
    // Stands before the existence test, so a rejected path fails even when nothing is there yet
    // instead of passing as a missing folder.
    if (IsPathMaliciousRecursive(directory)) {
        return false;
    }
    if (!info.exists()) {
        LogInfo(QStringLiteral("<EmptyDirectoryForPrerequisiteCheck> requested directory doesn't exist"));
        return true;
    }
    if (!info.isReadable()) {
        LogInfo(QStringLiteral("<EmptyDirectoryForPrerequisiteCheck> requested directory not readeble"));
        return false;
    }
    const QStringList entries =
        QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The comparison is on the full text, so allowedEntry must be written just as CombinePaths
    // joins directory and the entry's name.
    return entries.isEmpty() ||
           (entries.size() == 1 && CombinePaths(directory, entries.first()) == allowedEntry);
}

QString GetLastExistingDirectory(const QString& path)
{
    if (path.isEmpty()) {
        return QString();
    }
    QString current = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    for (;;) {
        const QFileInfo info(current);
        // Asks for a folder, not just for existence: for /opt/a.txt/b, where /opt/a.txt is a file,
        // the climb goes past the file and answers /opt, while GetFirstExistingPath stops at
        // /opt/a.txt.
        if (info.isDir()) {
            return GetAbsoluteNativePath(info.absoluteFilePath());
        }
        const QString parent = info.path();
        // The root is its own parent; without this test the loop would not end when even the root
        // is no folder.
        if (parent == current) {
            return QString();
        }
        current = parent;
    }
}

QString GetFirstExistingPath(const QString& path)
{
    if (path.isEmpty()) {
        return QString();
    }
    QString current = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    for (;;) {
        const QFileInfo info(current);
        // A link whose target is gone also ends the climb, because its name is taken.
        if (info.exists() || info.isSymLink()) {
            return GetAbsoluteNativePath(info.absoluteFilePath());
        }
        const QString parent = info.path();
        if (parent == current) {
            return QString();
        }
        current = parent;
    }
}

qint64 GetFreeDiskSpace(const QString& path)
{
    const QString directory = GetLastExistingDirectory(path);
    if (directory.isEmpty()) {
        throw CoreException(
            QStringLiteral("Cannot get free space: failed to get last existing directory in the path '%1'.")
                .arg(path));
    }
    const qint64 available = Platform::AvailableDiskSpace(directory);
    // Zero is a valid answer, a full volume; only a negative value means that the query failed.
    if (available < 0) {
        throw CoreException(
            QStringLiteral("Cannot get free space: volume containing '%1' folder is not valid or not "
                           "ready to work with.")
                .arg(directory));
    }
    return available;
}

qint64 GetVolumeBlockSize(const QString& path)
{
    const QString directory = GetLastExistingDirectory(path);
    // Negative results are lifted to 0, so an unknown block size has one value for the caller to
    // test before dividing by it.
    return directory.isEmpty() ? 0 : std::max<qint64>(Platform::VolumeBlockSize(directory), 0);
}

QString GetRootPath(const QString& path)
{
    const QString directory = GetLastExistingDirectory(path);
    if (directory.isEmpty()) {
        throw CoreException(
            QStringLiteral("Cannot get root path: failed to get last existing directory in the path '%1'.")
                .arg(path));
    }
    // The mount table the rest of the system reads, so that free space and volume roots agree.
    const QString root = Platform::MountTable().MountPoint(directory);
    if (!root.isEmpty()) {
        return QDir::toNativeSeparators(root);
    }
    LogWarning(
        QStringLiteral("Cannot get root path: volume containing '%1' folder is not valid or not ready to "
                       "work with.")
            .arg(directory));
    return GetAbsoluteNativePath(path);
}

bool IsLongPathsEnabled()
{
    return true;
}

} // namespace BramoInstaller::Core::Utils
