#include "core/archive/EntryPathGuard.h"

#include "core/exception/CoreException.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace BramoInstaller::Core::Archive {

namespace {

[[noreturn]] void Refuse(const QString& entryName, const QString& reason)
{
    throw CoreException(QStringLiteral("Archive entry '%1' is refused: %2").arg(entryName, reason));
}

bool IsAbsoluteName(const QString& name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
           drive.match(name).hasMatch();
}

bool ClimbsUp(const QString& name)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return name.split(separators).contains(QStringLiteral(".."));
}

// The path as the system would walk it: "." and ".." taken in order and every link met on the way
// followed, so "here/.." climbs out when "here" links to ".". Parts that do not exist are kept as
// written. Empty when a link on the way cannot be resolved.
QString ResolvePath(const QString& absolutePath)
{
    QString resolved = QStringLiteral("/");
    const QStringList parts = absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            resolved = QFileInfo(resolved).path();
            continue;
        }
        const QString candidate = QDir::cleanPath(resolved + QLatin1Char('/') + part);
        const QFileInfo info(candidate);
        if (info.isSymLink()) {
            resolved = info.canonicalFilePath();
            if (resolved.isEmpty()) {
                return resolved;
            }
        } else {
            resolved = candidate;
        }
    }
    return resolved;
}

// Like ResolvePath, but the last component stays itself even when it is a link.
QString ResolveParent(const QString& cleanAbsolutePath)
{
    const QFileInfo info(cleanAbsolutePath);
    if (info.path() == cleanAbsolutePath) {
        return cleanAbsolutePath;
    }
    const QString parent = ResolvePath(info.path());
    return parent.isEmpty() ? parent : QDir::cleanPath(parent + QLatin1Char('/') + info.fileName());
}

} // namespace

EntryPathGuard::EntryPathGuard(const QString& path) : folder(QFileInfo(path).canonicalFilePath())
{
    if (folder.isEmpty()) {
        throw CoreException(QStringLiteral("cannot resolve destination directory %1").arg(path));
    }
}

bool EntryPathGuard::IsInside(const QString& path, const QString& root)
{
    if (root == QLatin1String("/")) {
        return path.startsWith(root);
    }
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

QString EntryPathGuard::RelativeName(const QString& entryName)
{
    if (entryName.isEmpty() || IsAbsoluteName(entryName) || ClimbsUp(entryName)) {
        Refuse(entryName, QStringLiteral("its path is absolute or leaves the destination"));
    }
    return QDir::cleanPath(entryName);
}

QString EntryPathGuard::NearestExistingFolder(const QString& path)
{
    QString current = QDir::cleanPath(path);
    while (!QFileInfo(current).isDir()) {
        const QString parent = QFileInfo(current).path();
        if (parent == current) {
            return QString();
        }
        current = parent;
    }
    return ResolvePath(current);
}

QString EntryPathGuard::RelativeTo(const QString& entryName, const QString& path, const QString& base)
{
    if (!IsInside(path, base)) {
        Refuse(entryName, QStringLiteral("'%1' lies outside the folder it is written to").arg(path));
    }
    return QDir(base).relativeFilePath(path);
}

QString EntryPathGuard::ChosenTarget(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    const QString resolved = ResolveParent(absolute);
    // A dangling link on the way is left for the writer, which refuses to write through it.
    return resolved.isEmpty() ? absolute : resolved;
}

void EntryPathGuard::CheckLinkTarget(const QString& entryName, const QString& linkPath,
                                     const QString& linkTarget, const QString& root)
{
    const QString base = QFileInfo(linkPath).path();
    const QString pointed =
        QDir::isAbsolutePath(linkTarget) ? linkTarget : base + QLatin1Char('/') + linkTarget;
    // Both the written form and the form with existing links followed must stay inside.
    if (linkTarget.isEmpty() || !IsInside(QDir::cleanPath(pointed), root) ||
        !IsInside(ResolvePath(pointed), root)) {
        Refuse(entryName,
               QStringLiteral("its link target '%1' points outside the destination").arg(linkTarget));
    }
}

QString EntryPathGuard::HardlinkSource(const QString& entryName, const QString& linkName,
                                       const QHash<QString, QString>& writtenEntries) const
{
    const auto written = writtenEntries.constFind(linkName);
    QString source;
    if (written != writtenEntries.constEnd()) {
        source = written.value();
    } else if (linkName.isEmpty() || IsAbsoluteName(linkName) || ClimbsUp(linkName)) {
        Refuse(entryName,
               QStringLiteral("its hard link target '%1' lies outside the destination").arg(linkName));
    } else {
        source = QDir::cleanPath(folder + QLatin1Char('/') + linkName);
    }
    const QString root = written != writtenEntries.constEnd() ? QFileInfo(source).path() : folder;
    if (!IsInside(ResolveParent(source), ResolvePath(root))) {
        Refuse(entryName,
               QStringLiteral("its hard link target '%1' is reached outside the destination").arg(linkName));
    }
    return source;
}

} // namespace BramoInstaller::Core::Archive
