#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// Bytes of the volume holding the path that an unprivileged caller may still use (statvfs), or -1 when
/// the volume cannot be queried.
qint64 AvailableDiskSpace(const QString& path);

/// Renames source to destination in one step, replacing whatever file or link stands at the destination
/// (never writing through a link). Both must be on the same volume; false on any failure, with nothing
/// changed.
bool RenameReplacing(const QString& source, const QString& destination);

} // namespace BramoInstaller::Platform
