#pragma once

#include <QFile>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// Creates the missing folders of path and opens file under that name in mode; on true the file is open
/// and the caller closes it. Refuses (false) a path that IsPathMaliciousRecursive rejects.
bool CreateFileWithPath(QFile& file, const QString& path, QIODevice::OpenMode mode);

/// Creates a file of the size with the space really allocated, to prove that it can be had; the file is
/// left in place for the caller to remove. Size 0 or an empty path create nothing and succeed.
bool CreateTestFile(const QString& path, qint64 size);

/// Whether the folder exists or could be created; a probe leaves no new folder behind.
bool CanDirectoryBeCreated(const QString& path);

/// path when nothing is there, else the first free "path (1)" .. "path (maxTries)", else "path {uuid}".
QString MakeUniquePath(const QString& path, int maxTries);

} // namespace BramoInstaller::Core::Utils
