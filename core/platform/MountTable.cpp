/*
 * Finds the mount that holds a path by matching the resolved path against the mount points listed
 * in the table. Both public queries go through FindMount, which opens and parses the table anew on
 * each call, so a later call sees mounts made in between. An unreadable table, an empty path or no
 * match gives an empty Mount, and so an empty answer.
 */
#include "core/platform/MountTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace BramoInstaller::Platform {

namespace {
// Mount points are written with spaces, tabs, line feeds and backslashes as three-digit octal escapes.
QString Unescape(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs three characters after the backslash: "\040" is octal 40, 32 in decimal,
        // a space. Anything that does not parse as octal stays as written.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

// The deepest existing element of the path with links resolved; the path itself when nothing exists.
QString ResolvedPath(const QString& path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        // canonicalFilePath is empty for a path that does not exist, so the loop climbs: with only
        // "/mnt" present, "/mnt/new/dir" resolves to "/mnt". The root is its own parent, which
        // ends the climb.
        const QString canonical = QFileInfo(current).canonicalFilePath();
        if (!canonical.isEmpty()) {
            return canonical;
        }
        const QString parent = QFileInfo(current).path();
        if (parent == current) {
            return current;
        }
        current = parent;
    }
}

bool IsBelow(const QString& path, const QString& mountPoint)
{
    if (mountPoint == QLatin1String("/")) {
        return true;
    }
    // The added slash keeps "/database" from counting as below "/data".
    return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}
} // namespace

MountTable::MountTable(const QString& mountInfoPath)
    : mountInfoPath(mountInfoPath.isEmpty() ? QStringLiteral("/proc/self/mountinfo") : mountInfoPath)
{
}

QString MountTable::FileSystemType(const QString& path) const
{
    return FindMount(path).type;
}

QString MountTable::MountPoint(const QString& path) const
{
    return FindMount(path).point;
}

MountTable::Mount MountTable::FindMount(const QString& path) const
{
    QFile file(mountInfoPath);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString target = ResolvedPath(path);
    Mount best;
    qsizetype bestLength = -1;
    // Fields: id, parent, major:minor, root, mount point, options, optional fields..., "-", type, source.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Six fixed fields come first and the optional ones may be absent, so the separator can
        // stand at index 6 at the earliest.
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        if (fields.size() < 7 || separator < 0 || separator + 1 >= fields.size()) {
            continue;
        }
        const QString mountPoint = Unescape(fields[4]);
        // Only a shorter mount point is passed over, so on equal length the later line replaces
        // the earlier. For "/home/a", "/home" (5) beats "/" (1).
        if (!IsBelow(target, mountPoint) || mountPoint.size() < bestLength) {
            continue;
        }
        bestLength = mountPoint.size();
        best = {mountPoint, QString::fromUtf8(fields[separator + 1])};
    }
    return best;
}

bool IsNetworkFileSystem(const QString& type)
{
    static const QStringList prefixes = {QStringLiteral("nfs"), QStringLiteral("cifs"),
                                         QStringLiteral("smb")};
    // Matching by prefix takes in variants such as "nfs4" and "smb3"; an empty type matches none.
    for (const QString& prefix : prefixes) {
        if (type.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace BramoInstaller::Platform
