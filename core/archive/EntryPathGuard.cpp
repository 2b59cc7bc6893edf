/*
 * Judges entry names and links, partly by their text and partly by the links found on disk, which
 * ResolvePath follows component by component. The checks change nothing on disk: they return when
 * the entry may go on and throw through Refuse or RefuseAsMalformed otherwise. Their timing
 * matters, as CheckLinkTarget sees the tree before a link is written and CheckFinalLink sees it
 * afterwards. Containment is decided by IsInside, which compares plain text, so paths must reach
 * it absolute and in a comparable form.
 */
#include "core/archive/EntryPathGuard.h"

#include "core/exception/CoreException.h"
#include "core/exception/MalformedPackageException.h"
#include "core/utils/ControlCharacters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <archive_entry.h>
#include <sys/stat.h>

namespace BramoInstaller::Core::Archive {

namespace {

[[noreturn]] void Refuse(const QString& entryName, const QString& reason)
{
    throw CoreException(QStringLiteral("Archive entry '%1' is refused: %2").arg(entryName, reason));
}

// The backslash counts as well, although lstat systems take it for an ordinary character, so
// "a\..\b" is treated as climbing.
bool IsSeparator(QChar character)
{
    return character == QLatin1Char('/') || character == QLatin1Char('\\');
}

bool IsAbsoluteName(const QString& name)
{
    if (name.isEmpty()) {
        return false;
    }
    const QChar first = name.at(0);
    // One letter and a colon are enough: "C:x" and also "a:b" count as absolute, while "ab:c" does
    // not.
    const bool drive = name.size() > 1 && name.at(1) == QLatin1Char(':') &&
                       ((first >= QLatin1Char('A') && first <= QLatin1Char('Z')) ||
                        (first >= QLatin1Char('a') && first <= QLatin1Char('z')));
    return IsSeparator(first) || drive;
}

bool ClimbsUp(const QString& name)
{
    qsizetype start = 0;
    // Runs one step past the end so that the last component is tested too. For "a/.." the test at
    // i = 4 has start = 2, a length of 2 and two dots, hence true; "..a" has length 3 and passes.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || IsSeparator(name.at(i))) {
            if (i - start == 2 && name.at(start) == QLatin1Char('.') &&
                name.at(start + 1) == QLatin1Char('.')) {
                return true;
            }
            start = i + 1;
        }
    }
    return false;
}

bool IsLink(const QString& path)
{
    struct stat info
    {
    };
    // A path that is missing or cannot be examined counts as no link, which lets ResolvePath keep
    // such parts as written.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

QString LinkText(const QString& path)
{
    std::error_code error;
    const std::filesystem::path target =
        std::filesystem::read_symlink(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    return error ? QString() : QFile::decodeName(QByteArray::fromStdString(target.native()));
}

// The path as the system would walk it: "." and ".." taken in order and every link met on the way
// followed, dangling ones by their text, so "here/.." climbs out when "here" links to ".". Parts that
// do not exist are kept as written. Empty when the links loop or cannot be read.
QString ResolvePath(const QString& absolutePath)
{
    constexpr int maximumHops = 40; // as the kernel allows
    int hops = 0;
    QString resolved = QStringLiteral("/");
    QStringList pending = absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The list serves as a stack: "/a/b" is held as b, a, so that takeLast gives the components
    // from the front and a link's own components can be pushed on top.
    std::reverse(pending.begin(), pending.end());
    while (!pending.isEmpty()) {
        const QString part = pending.takeLast();
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            // What is resolved so far holds no links, so its textual parent is the real one. The
            // parent of "/" is "/" again.
            resolved = QFileInfo(resolved).path();
            continue;
        }
        const QString candidate =
            resolved == QLatin1String("/") ? resolved + part : resolved + QLatin1Char('/') + part;
        if (!IsLink(candidate)) {
            resolved = candidate;
            continue;
        }
        const QString text = LinkText(candidate);
        // A link to itself adds one hop per round and is given up at the 41st.
        if (text.isEmpty() || ++hops > maximumHops) {
            return QString();
        }
        // A relative text goes on from the link's folder, as the link itself was not added to
        // resolved: /d/l with the text "../e" leaves /d, then climbs to / and ends at /e.
        if (text.startsWith(QLatin1Char('/'))) {
            resolved = QStringLiteral("/");
        }
        QStringList linked = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        std::reverse(linked.begin(), linked.end());
        pending.append(linked);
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
    // With /a linking to /b, "/a/c" becomes "/b/c", even if c is a link. An empty result passes on
    // that the parent could not be resolved.
    const QString parent = ResolvePath(info.path());
    return parent.isEmpty() ? parent : QDir::cleanPath(parent + QLatin1Char('/') + info.fileName());
}

using Utils::HasControlCharacter;
using Utils::IsControlCharacter;

[[noreturn]] void RefuseAsMalformed(const QString& entryName, const QString& reason)
{
    QString shown = entryName;
    // The control characters are replaced so that the message does not carry them on.
    for (QChar& character : shown) {
        if (IsControlCharacter(character)) {
            character = QChar::ReplacementCharacter;
        }
    }
    throw MalformedPackageException(QStringLiteral("Archive entry '%1' is refused: %2").arg(shown, reason));
}

} // namespace

// canonicalFilePath gives an empty string for a path that does not exist, which the body turns
// into an exception.
EntryPathGuard::EntryPathGuard(const QString& path) : folder(QFileInfo(path).canonicalFilePath())
{
    if (folder.isEmpty()) {
        throw CoreException(QStringLiteral("cannot resolve destination directory %1").arg(path));
    }
}

bool EntryPathGuard::IsInside(const QString& path, const QString& root)
{
    // The root needs its own case, as appending a separator would look for "//".
    if (root == QLatin1String("/")) {
        return path.startsWith(root);
    }
    // The added separator keeps /opt/app2 from counting as inside /opt/app.
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

QString EntryPathGuard::RelativeName(const QString& entryName)
{
    // Tested on the raw name, because cleaning would turn "a/../b" into "b" and hide the climb.
    if (entryName.isEmpty() || IsAbsoluteName(entryName) || ClimbsUp(entryName)) {
        Refuse(entryName, QStringLiteral("its path is absolute or leaves the destination"));
    }
    return QDir::cleanPath(entryName);
}

QString EntryPathGuard::NearestExistingFolder(const QString& path)
{
    QString current = QDir::cleanPath(path);
    // isDir follows links, so a link to a folder ends the search and is resolved below, while a
    // file or a dangling link is passed over for its parent.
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
    // Without this test, relativeFilePath would answer with a path that starts with "..".
    if (!IsInside(path, base)) {
        Refuse(entryName, QStringLiteral("'%1' lies outside the folder it is written to").arg(path));
    }
    return QDir(base).relativeFilePath(path);
}

QString EntryPathGuard::ChosenTarget(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    // The last component is not followed, so a link standing at the target is itself what gets
    // replaced, not the file it points to.
    const QString resolved = ResolveParent(absolute);
    // A dangling link on the way is left for the writer, which refuses to write through it.
    return resolved.isEmpty() ? absolute : resolved;
}

void EntryPathGuard::CheckLinkTarget(const QString& entryName, const QString& linkPath,
                                     const QString& linkTarget, const QString& root)
{
    // A relative target counts from the link's folder. For /opt/app/lib/x, "../y" gives
    // /opt/app/y, which is inside /opt/app; "../../y" gives /opt/y and is refused.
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

void EntryPathGuard::CheckEntryForm(const QString& entryName, unsigned int fileType,
                                    const QString& linkTarget)
{
    if (HasControlCharacter(entryName)) {
        RefuseAsMalformed(entryName, QStringLiteral("its name holds a control character"));
    }
    if (HasControlCharacter(linkTarget)) {
        RefuseAsMalformed(entryName, QStringLiteral("its link target holds a control character"));
    }
    switch (fileType) {
    case AE_IFCHR:
    case AE_IFBLK:
    case AE_IFIFO:
    case AE_IFSOCK:
        RefuseAsMalformed(entryName, QStringLiteral("it is a device file, a FIFO or a socket"));
    default:
        return;
    }
}

void EntryPathGuard::CheckFinalLink(const QString& entryName, const QString& linkPath, const QString& root)
{
    // Say a links to "b/../x" in /opt/app while b does not exist: it resolves to /opt/app/x and is
    // accepted. Once b is written as a link to ".", a leads to /opt/x, which shows up only here.
    const QString resolved = ResolvePath(linkPath);
    if (resolved.isEmpty() || !IsInside(resolved, ResolvePath(root))) {
        Refuse(entryName, QStringLiteral("together with the other links of the archive it points outside "
                                         "the destination"));
    }
}

QString EntryPathGuard::HardlinkSource(const QString& entryName, const QString& linkName,
                                       const QHash<QString, QString>& writtenEntries) const
{
    // Looked up first, because an entry with a mapped path may lie far from where its name
    // suggests. The name has to match the stored one exactly; otherwise it is judged like an entry
    // name and taken below the folder.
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
