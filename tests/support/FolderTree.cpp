/*
 * Lists what lies below a folder as sorted relative paths, so that two listings can be compared
 * directly. TreeOf and SnapshotOf share one walk and differ only in the details added to each
 * line, while FilesBelow walks with a filter of its own.
 */
#include "tests/support/FolderTree.h"

#include "tests/support/TestContent.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace BramoInstaller::TestSupport {

namespace {

QStringList Entries(const QString& folder, bool withContent)
{
    QStringList entries;
    // QDir::System brings in broken links, which Qt would otherwise leave out.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString line = QDir(folder).relativeFilePath(path);
        const QFileInfo info(path);
        // Links come first because isFile follows a link and would describe its target instead.
        if (withContent && info.isSymLink()) {
            line += QStringLiteral(" -> ") + info.symLinkTarget();
        } else if (withContent && info.isFile()) {
            line += QStringLiteral(" %1 %2").arg(int(info.permissions()), 0, 16).arg(Sha256HexOfFile(path));
        }
        entries.append(line);
    }
    entries.sort();
    return entries;
}

} // namespace

QStringList TreeOf(const QString& folder)
{
    return Entries(folder, false);
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The extra 1 drops the separator: below "/tmp/a", the path "/tmp/a/b/c" becomes "b/c".
        // The folder must therefore come without a trailing slash.
        files.append(it.next().mid(folder.size() + 1));
    }
    files.sort();
    return files;
}

QStringList SnapshotOf(const QString& folder)
{
    return Entries(folder, true);
}

} // namespace BramoInstaller::TestSupport
