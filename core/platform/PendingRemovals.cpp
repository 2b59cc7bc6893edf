#include "core/platform/PendingRemovals.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/FileOwnership.h"
#include "core/platform/SystemRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::Platform {

namespace {

bool EnsureListFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder) || !FileOwnership::ApplyProtectiveAccess(folder)) {
            return false;
        }
    }
    return FileOwnership::IsTrustedFolder(folder);
}

// Nothing at the path any more; a dangling link still counts as something to remove.
bool IsGone(const QFileInfo& info)
{
    return !info.exists() && !info.isSymLink();
}

bool RemoveEntry(const QString& path)
{
    const QFileInfo info(path);
    if (IsGone(info)) {
        return true;
    }
    if (info.isDir() && !info.isSymLink()) {
        return QDir().rmdir(path);
    }
    return QFile::remove(path);
}

bool Store(const QStringList& paths)
{
    if (paths.isEmpty()) {
        return !QFile::exists(PendingRemovals::FilePath()) || QFile::remove(PendingRemovals::FilePath());
    }
    const QByteArray content = QFile::encodeName(paths.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    AtomicFile file(PendingRemovals::FilePath());
    return file.Open() && file.Write(content.constData(), static_cast<std::size_t>(content.size())) &&
           file.Commit();
}

} // namespace

QString PendingRemovals::FilePath()
{
    return SystemRoots::Below(QStringLiteral("var/lib/bramo/pending-removals"));
}

bool PendingRemovals::Add(const QString& absolutePath)
{
    // A line feed would let one path smuggle in a second, unrelated one.
    if (!QDir::isAbsolutePath(absolutePath) || absolutePath.contains(QLatin1Char('\n'))) {
        return false;
    }
    if (!EnsureListFolder(QFileInfo(FilePath()).path())) {
        return false;
    }
    QFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther)) {
        return false;
    }
    const QByteArray line = QFile::encodeName(QDir::cleanPath(absolutePath)) + '\n';
    return file.write(line) == line.size() && file.flush();
}

QStringList PendingRemovals::Read()
{
    const QString folder = QFileInfo(FilePath()).path();
    if (!QFileInfo(folder).isDir() || !FileOwnership::IsTrustedFolder(folder)) {
        return {};
    }
    QFile file(FilePath());
    if ((file.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) ||
        !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList paths;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString path = QFile::decodeName(line);
        if (QDir::isAbsolutePath(path) && !paths.contains(path)) {
            paths.append(path);
        }
    }
    return paths;
}

QStringList PendingRemovals::Process()
{
    const QStringList recorded = Read();
    if (recorded.isEmpty()) {
        return {};
    }
    // A folder empties only once the recorded entries inside it are gone, whatever their order.
    QStringList remaining = recorded;
    for (qsizetype before = -1; before != remaining.size();) {
        before = remaining.size();
        QStringList failed;
        for (const QString& path : remaining) {
            if (!RemoveEntry(path)) {
                failed.append(path);
            }
        }
        remaining = failed;
    }
    Store(remaining);
    return remaining;
}

} // namespace BramoInstaller::Platform
