#pragma once

#include <QString>
#include <QtGlobal>

namespace BramoInstaller::Core::Utils {

/// Bits of CheckPathAccess; 0 means read, write and execute are all granted.
enum PathAccess : quint8
{
    PathAccessMissing = 1, ///< the path does not exist; no other bit is then set
    PathAccessNotReadable = 2,
    PathAccessNotWritable = 4,
    PathAccessNotExecutable = 8,
};

/// The rights of the effective user on the path, as PathAccess bits.
quint8 CheckPathAccess(const QString& path);

/// True when the installation directory counts as empty: it does not exist, has no visible entries, or
/// holds exactly one entry, which is allowedEntry (the installer itself). False for a file or a
/// malicious path.
bool EmptyDirectoryForPrerequisiteCheck(const QString& directory, const QString& allowedEntry);

/// The deepest existing folder of the path (an existing file gives its folder), absolute and native;
/// empty when no element exists or the path is empty.
QString GetLastExistingDirectory(const QString& path);

/// The deepest existing element of the path, a file or a link (even a dangling one) included, absolute
/// and native; empty when nothing exists or the path is empty.
QString GetFirstExistingPath(const QString& path);

/// Bytes an unprivileged user may still write on the volume of the path's last existing folder. Throws
/// CoreException when no folder of the path exists or the volume cannot be queried.
qint64 GetFreeDiskSpace(const QString& path);

/// The block size of the volume of the path's last existing folder: the unit in which a file takes room
/// there. 0 when no folder of the path exists or the volume cannot be queried.
qint64 GetVolumeBlockSize(const QString& path);

/// The mount point of the volume holding the path's last existing folder, native. Throws CoreException
/// when no folder of the path exists; the absolute path itself, with a warning, when the volume cannot be
/// queried.
QString GetRootPath(const QString& path);

/// Long paths need no setting on this system: always true.
bool IsLongPathsEnabled();

} // namespace BramoInstaller::Core::Utils
