#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// The path followed by ".tmp"; empty for an empty path.
QString GetTemporaryFilePath(const QString& path);

/// Moves the file (or the symbolic link itself) to the target, removing a file or link already there and
/// creating the target's folder when it is missing and not malicious. A missing source, a folder as
/// source or a folder as target give false and leave the target alone.
bool MoveFileReplacing(const QString& from, const QString& to);

/// Kills the process; false when it does not exist or may not be signalled.
bool KillProcess(qint64 processId);

} // namespace BramoInstaller::Core::Utils
