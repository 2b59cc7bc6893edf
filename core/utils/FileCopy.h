#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// Copies one file, creating the destination's folders. Without overwrite an existing destination is
/// left alone. An existing destination is replaced only once the new copy is complete, so a failed copy
/// never loses it. Throws IO::FileNotFoundException for a missing source and IO::IOException for a
/// malicious destination or a failed copy.
void CopyFileQ(const QString& source, const QString& destination, bool overwrite);

/// Copies {source, destination} pairs in order, never overwriting. A missing source fails the set unless
/// skipMissingSources. On a failure without transaction the CoreException is thrown on and the copies made
/// so far stay; with transaction the copies this call made are removed (last first) before CoreException
/// "Files copying failed" is thrown.
void CopyFiles(const QList<QPair<QString, QString>>& pairs, bool skipMissingSources, bool transaction);

/// Copies the visible files and folders of a tree into destination (whose parent must exist); stops at
/// the first failure, leaving what it copied, and answers false.
bool CopyDirectory(QString source, QString destination);

} // namespace BramoInstaller::Core::Utils
