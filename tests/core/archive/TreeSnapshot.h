#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <ostream>

namespace BramoInstaller::TestSupport {

/// What a test compares of one file-system entry: kind, mode bits, modification time, content or link
/// target, and the link count that shows hard links.
struct TreeEntry
{
    char kind = '?'; // 'f' file, 'd' folder, 'l' symbolic link
    unsigned int mode = 0;
    qint64 modificationSeconds = 0;
    qint64 modificationNanoseconds = 0;
    quint64 linkCount = 0;
    QByteArray content; // file content or link target

    bool operator==(const TreeEntry& other) const;
};

std::ostream& operator<<(std::ostream& stream, const TreeEntry& entry);

/// Every entry below root, by path relative to root, links not followed.
QMap<QString, TreeEntry> SnapshotTree(const QString& root);

/// The relative paths below root, sorted, hidden ones included.
QStringList ListTree(const QString& root);

} // namespace BramoInstaller::TestSupport
