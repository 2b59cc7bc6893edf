#include "packagemanager/RemovalBackup.h"

#include "core/exception/IOException.h"
#include "core/log/Log.h"
#include "core/platform/FileSystem.h"
#include "core/utils/FileRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace BramoInstaller::PackageManager {

namespace {

const QString Tag = QStringLiteral("<RemovalBackup>: ");

bool Exists(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

bool IsRealDirectory(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink();
}

// Moves a file, a link or a folder tree to a path where nothing is. A rename keeps everything as it was;
// across volumes the entry is copied (a link as a link, a folder entry by entry) and then deleted.
bool MoveEntry(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    if (Platform::RenameReplacing(from, to)) {
        return true;
    }
    if (info.isSymLink()) {
        const QString target = Platform::ReadLinkText(from);
        return !target.isEmpty() && QFile::link(target, to) && QFile::remove(from);
    }
    if (!info.isDir()) {
        return Platform::CopyToNewFile(from, to) && QFile::remove(from);
    }
    if (!QFileInfo(to).isDir() && !QDir().mkdir(to)) {
        return false;
    }
    QFile::setPermissions(to, info.permissions());
    bool moved = true;
    const QStringList children =
        QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& child : children) {
        moved = MoveEntry(from + QLatin1Char('/') + child, to + QLatin1Char('/') + child) && moved;
    }
    return moved && QDir().rmdir(from);
}

// What came in place of a restored file during the run is not the package's and gives way to it; a folder
// that came in its place takes the restored content.
void ClearPlaceOf(const QString& path)
{
    const QFileInfo info(path);
    if (Exists(info) && !IsRealDirectory(info)) {
        QFile::remove(path);
    }
}

} // namespace

RemovalBackup::RemovalBackup(const QString& base) : base(base) {}

RemovalBackup::~RemovalBackup()
{
    if (!entries.isEmpty()) {
        Restore();
    }
}

QString RemovalBackup::NextKeptPath()
{
    if (!folder) {
        for (const QString& candidate : {base, QDir::tempPath()}) {
            if (candidate.isEmpty() || !QDir().mkpath(candidate)) {
                continue;
            }
            auto made = std::make_unique<QTemporaryDir>(candidate + QStringLiteral("/.removal-XXXXXX"));
            if (made->isValid()) {
                made->setAutoRemove(false);
                folder = std::move(made);
                Core::LogInfo(
                    Tag +
                    QStringLiteral("Removed files are kept in '%1' until the run ends.").arg(folder->path()));
                break;
            }
        }
    }
    if (!folder) {
        // Without a place to keep them nothing is taken away, so a failed run could not give it back.
        throw Core::IO::IOException(
            Tag + QStringLiteral("No folder for the removed files can be made below '%1'.").arg(base));
    }
    return folder->filePath(QString::number(entries.size()));
}

bool RemovalBackup::Take(const QString& path)
{
    const QString kept = NextKeptPath();
    if (!MoveEntry(path, kept)) {
        // Whatever a failed cross-volume move already copied stays with the backup; the original is whole
        // or partly moved, and what was moved comes back with the rest.
        if (Exists(QFileInfo(kept))) {
            entries.append({path, kept});
        }
        return false;
    }
    entries.append({path, kept});
    return true;
}

void RemovalBackup::SetAside(const QList<QString>& paths)
{
    QStringList directories;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!Exists(info)) {
            Core::LogWarning(QStringLiteral("%1 does not exist. Nothing to remove.").arg(path));
            continue;
        }
        if (IsRealDirectory(info)) {
            directories.append(info.absoluteFilePath());
            continue;
        }
        if (!Take(info.absoluteFilePath())) {
            Core::LogError(QStringLiteral("Unable to remove '%1', reason: '%2'.")
                               .arg(path, QStringLiteral("it cannot be moved aside")));
        }
    }
    std::stable_sort(directories.begin(), directories.end(),
                     [](const QString& left, const QString& right) { return left.size() > right.size(); });
    for (const QString& directory : directories) {
        if (!QDir(directory).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            Core::LogDebug(QStringLiteral("Dir %1 is not empty.").arg(directory));
        } else if (QDir().rmdir(directory)) {
            entries.append({directory, QString()});
        } else {
            Core::LogError(QStringLiteral("Unable to remove %1").arg(directory));
        }
    }
}

void RemovalBackup::RemovePaths(RemovalBackup* backup, const QList<QString>& paths)
{
    if (backup) {
        backup->SetAside(paths);
    } else {
        Core::Utils::RemovePath(paths);
    }
}

bool RemovalBackup::SetAsideTree(const QString& path)
{
    const QFileInfo info(path);
    if (!Exists(info)) {
        return true;
    }
    Take(info.absoluteFilePath());
    return !Exists(QFileInfo(info.absoluteFilePath()));
}

bool RemovalBackup::Restore()
{
    int failed = 0;
    const int total = Count();
    while (!entries.isEmpty()) {
        const Entry entry = entries.takeLast();
        const QString parent = QFileInfo(entry.original).absolutePath();
        bool restored = QDir().mkpath(parent);
        if (entry.kept.isEmpty()) {
            restored = restored && QDir().mkpath(entry.original);
        } else if (restored) {
            ClearPlaceOf(entry.original);
            restored = MoveEntry(entry.kept, entry.original);
        }
        if (!restored) {
            ++failed;
            Core::LogError(Tag + QStringLiteral("'%1' could not be restored.").arg(entry.original));
        }
    }
    if (failed > 0) {
        Core::LogError(Tag +
                       QStringLiteral("%1 of %2 removed entries could not be restored; they are kept in "
                                      "'%3'.")
                           .arg(failed)
                           .arg(total)
                           .arg(folder ? folder->path() : QString()));
        return false;
    }
    if (folder) {
        QDir(folder->path()).removeRecursively();
        folder.reset();
    }
    Core::LogInfo(Tag + QStringLiteral("The %1 removed entries are restored.").arg(total));
    return true;
}

void RemovalBackup::Discard()
{
    const int total = Count();
    entries.clear();
    if (!folder) {
        return;
    }
    if (QDir(folder->path()).removeRecursively()) {
        Core::LogInfo(Tag + QStringLiteral("The %1 removed entries are deleted.").arg(total));
    } else {
        Core::LogWarning(Tag + QStringLiteral("'%1' could not be deleted.").arg(folder->path()));
    }
    folder.reset();
}

} // namespace BramoInstaller::PackageManager
