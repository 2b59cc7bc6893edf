/*
 * Turns a folder tree into sorted paths and comparable records, so tests can check that nothing
 * changed. SnapshotTree takes its paths from ListTree and describes each entry without following
 * links.
 */
#include "tests/core/archive/TreeSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport {

bool TreeEntry::operator==(const TreeEntry& other) const
{
    return kind == other.kind && mode == other.mode && modificationSeconds == other.modificationSeconds &&
           modificationNanoseconds == other.modificationNanoseconds && linkCount == other.linkCount &&
           content == other.content;
}

std::ostream& operator<<(std::ostream& stream, const TreeEntry& entry)
{
    // std::oct stays in force on the stream, so it is switched back before the times. Content is
    // cut to 40 bytes to keep failure messages short.
    return stream << entry.kind << " mode " << std::oct << entry.mode << std::dec << " mtime "
                  << entry.modificationSeconds << "." << entry.modificationNanoseconds << " links "
                  << entry.linkCount << " content " << entry.content.left(40).toStdString();
}

namespace {

TreeEntry Describe(const QString& path)
{
    TreeEntry entry;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info
    {
    };
    // lstat looks at a link itself, so dangling links are described too. If it fails, the entry
    // keeps its default kind, a question mark.
    if (::lstat(encoded.constData(), &info) != 0) {
        return entry;
    }
    // Keeps the permission bits plus set-user, set-group and sticky, and drops the file type.
    entry.mode = info.st_mode & 07777;
    entry.modificationSeconds = info.st_mtim.tv_sec;
    entry.modificationNanoseconds = info.st_mtim.tv_nsec;
    if (S_ISLNK(info.st_mode)) {
        entry.kind = 'l';
        char target[4096];
        // readlink adds no terminating zero, so the returned length sets the size.
        const ssize_t length = ::readlink(encoded.constData(), target, sizeof target);
        entry.content = QByteArray(target, length > 0 ? int(length) : 0);
        // Link modes are not kept by every file system; only the target matters.
        entry.mode = 0;
    } else if (S_ISDIR(info.st_mode)) {
        entry.kind = 'd';
    } else {
        entry.kind = 'f';
        // Set for files only, as a folder's count can change with its subfolders.
        entry.linkCount = info.st_nlink;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            entry.content = file.readAll();
        }
    }
    return entry;
}

} // namespace

QStringList ListTree(const QString& root)
{
    QStringList paths;
    const QDir base(root);
    // The System flag is needed to list broken links as well.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths.append(base.relativeFilePath(it.next()));
    }
    paths.sort();
    return paths;
}

QMap<QString, TreeEntry> SnapshotTree(const QString& root)
{
    QMap<QString, TreeEntry> tree;
    for (const QString& path : ListTree(root)) {
        tree.insert(path, Describe(root + QLatin1Char('/') + path));
    }
    return tree;
}

} // namespace BramoInstaller::TestSupport
