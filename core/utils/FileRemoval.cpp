#include "core/utils/FileRemoval.h"

#include "core/exception/IOException.h"
#include "core/log/Log.h"
#include "core/platform/PendingRemovals.h"
#include "core/utils/FileQueries.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace BramoInstaller::Core::Utils {

namespace {

bool IsEmptyDirectory(const QString& path)
{
    return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot);
}

bool IsRealDirectory(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink();
}

bool ExistsOrIsLink(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

QString CleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// Folders that the upward walk never removes, however empty they are.
QStringList GuardedFolders(const QString& stopPath)
{
    QStringList folders = {QDir::rootPath(), QDir::homePath(), CleanAbsolute(stopPath)};
    const QStandardPaths::StandardLocation types[] = {
        QStandardPaths::DesktopLocation,      QStandardPaths::DocumentsLocation,
        QStandardPaths::MusicLocation,        QStandardPaths::MoviesLocation,
        QStandardPaths::PicturesLocation,     QStandardPaths::TempLocation,
        QStandardPaths::HomeLocation,         QStandardPaths::DownloadLocation,
        QStandardPaths::GenericDataLocation,  QStandardPaths::GenericConfigLocation,
        QStandardPaths::GenericCacheLocation, QStandardPaths::ApplicationsLocation,
        QStandardPaths::FontsLocation,        QStandardPaths::PublicShareLocation,
        QStandardPaths::TemplatesLocation,
    };
    for (const QStandardPaths::StandardLocation type : types) {
        for (const QString& folder : QStandardPaths::standardLocations(type)) {
            folders.append(CleanAbsolute(folder));
        }
    }
    return folders;
}

bool IsGuarded(const QString& directory, const QStringList& guarded)
{
    const QString cleaned = CleanAbsolute(directory);
    const QString canonical = QFileInfo(cleaned).canonicalFilePath();
    for (const QString& folder : guarded) {
        if (folder == cleaned ||
            (!canonical.isEmpty() && QFileInfo(folder).canonicalFilePath() == canonical)) {
            return true;
        }
    }
    return false;
}

} // namespace

void RemoveFile(const QString& path)
{
    // Deleting depends on the folder's rights, not the file's: a read-only file needs no change of mode,
    // and a file is never opened up to others just to get rid of it.
    if (QFile::remove(path)) {
        LogInfo(QStringLiteral("<RemoveFile>: file '%1' is removed.").arg(path));
        return;
    }
    if (ExistsOrIsLink(QFileInfo(path))) {
        throw IO::IOException(QStringLiteral("<RemoveFile>: file '%1' cannot be deleted.").arg(path));
    }
    LogWarning(QStringLiteral("<RemoveFile>: %1 does not exist.").arg(path));
}

void RemovePath(const QList<QString>& paths)
{
    QStringList directories;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!ExistsOrIsLink(info)) {
            LogWarning(QStringLiteral("%1 does not exist. Nothing to remove.").arg(path));
            continue;
        }
        if (IsRealDirectory(info)) {
            directories.append(info.absoluteFilePath());
            continue;
        }
        try {
            RemoveFile(info.absoluteFilePath());
        } catch (const CoreException& error) {
            LogError(QStringLiteral("Unable to remove '%1', reason: '%2'.").arg(path, error.GetMessage()));
        }
    }
    std::stable_sort(directories.begin(), directories.end(),
                     [](const QString& left, const QString& right) { return left.size() > right.size(); });
    for (const QString& directory : directories) {
        LogDebug(QStringLiteral("Removing %1").arg(directory));
        if (!IsEmptyDirectory(directory)) {
            LogDebug(QStringLiteral("Dir %1 is not empty.").arg(directory));
        } else if (!QDir().rmdir(directory)) {
            LogError(QStringLiteral("Unable to remove %1").arg(directory));
        }
    }
}

void RemoveEmptyDirectoriesDown(const QString& path)
{
    QString absolute = path;
    if (QDir::isRelativePath(path)) {
        LogWarning(
            QStringLiteral("<RemoveEmptyDirectoriesDown>: path '%1' is not absolute. Converting to absolute.")
                .arg(path));
        absolute = QFileInfo(path).absoluteFilePath();
    }
    const QFileInfo info(absolute);
    if (!IsRealDirectory(info)) {
        LogWarning(
            QStringLiteral("<RemoveEmptyDirectoriesDown>: path '%1' does not exist or is not a directory.")
                .arg(absolute));
        return;
    }
    const QDir directory(absolute);
    for (const QFileInfo& child :
         directory.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        RemoveEmptyDirectoriesDown(child.absoluteFilePath());
    }
    if (!IsEmptyDirectory(absolute)) {
        LogWarning(
            QStringLiteral("<RemoveEmptyDirectoriesDown>: directory '%1' is not empty.").arg(absolute));
    } else if (QDir().rmdir(absolute)) {
        LogInfo(QStringLiteral("<RemoveEmptyDirectoriesDown>: directory '%1' is removed.").arg(absolute));
    } else {
        LogWarning(
            QStringLiteral("<RemoveEmptyDirectoriesDown>: failed to remove directory '%1'.").arg(absolute));
    }
}

void RemoveEmptyDirectoriesUp(const QString& path, const QString& stopPath)
{
    QString current = path;
    if (!ExistsOrIsLink(QFileInfo(current))) {
        LogWarning(
            QStringLiteral("<RemoveEmptyDirectoriesUp>: path '%1' does not exist. Try to find first existing "
                           "directory.")
                .arg(path));
        current = GetFirstExistingPath(path);
        if (current.isEmpty()) {
            LogWarning(QStringLiteral(
                           "<RemoveEmptyDirectoriesUp>: could not find any directories from the path '%1' "
                           "on the system.")
                           .arg(path));
            return;
        }
    }
    current = CleanAbsolute(current);
    // Without a stop folder the walk may remove only the folder it starts from.
    const QString stop = stopPath.isEmpty() ? QFileInfo(current).path() : stopPath;
    const QStringList guarded = GuardedFolders(stop);
    for (;;) {
        const QFileInfo info(current);
        if (!info.isDir()) {
            LogWarning(
                QStringLiteral("<RemoveEmptyDirectoriesUp>: path '%1' is not a directory.").arg(current));
            return;
        }
        if (!IsEmptyDirectory(current)) {
            LogWarning(
                QStringLiteral("<RemoveEmptyDirectoriesUp>: directory '%1' is not empty.").arg(current));
            return;
        }
        if (!IsGuarded(current, guarded)) {
            if (QDir().rmdir(current)) {
                LogInfo(
                    QStringLiteral("<RemoveEmptyDirectoriesUp>: directory '%1' is removed.").arg(current));
            } else {
                LogWarning(QStringLiteral("<RemoveEmptyDirectoriesUp>: failed to remove directory '%1'.")
                               .arg(current));
            }
        }
        const QString parent = info.path();
        if (parent == current) {
            return;
        }
        current = parent;
    }
}

void ScheduleRemoveAfterReboot(const QString& path)
{
    if (Platform::PendingRemovals::Add(ToLongPath(path))) {
        LogInfo(QStringLiteral("Scheduled path to be removed after reboot '%1'.").arg(path));
    } else {
        LogWarning(QStringLiteral("Failed to schedule path to be removed after reboot '%1'.").arg(path));
    }
}

void ProcessScheduledRemovals()
{
    for (const QString& path : Platform::PendingRemovals::Process()) {
        LogWarning(QStringLiteral("Path scheduled for removal is still in place '%1'.").arg(path));
    }
}

} // namespace BramoInstaller::Core::Utils
