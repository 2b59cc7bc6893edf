#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// The file system a path lives on, read from the kernel's mount table (/proc/self/mountinfo) rather
/// than guessed from the device, so bind mounts, FUSE and network mounts report what really serves the
/// path.
class MountTable
{
public:
    /// mountInfoPath: the table to read; empty means the process's own.
    explicit MountTable(const QString& mountInfoPath = QString());

    /// The kernel's name of the file system ("ext4", "vfat", "fuseblk", "nfs4", ...) of the mount that
    /// holds the path, judged by the deepest existing element of the path with links resolved; the last
    /// mount wins where several share a mount point. Empty when the table cannot be read or no mount
    /// holds the path.
    QString FileSystemType(const QString& path) const;

    /// The mount point of the mount that holds the path, chosen as FileSystemType chooses it; empty when
    /// the table cannot be read or no mount holds the path.
    QString MountPoint(const QString& path) const;

private:
    struct Mount
    {
        QString point;
        QString type;
    };
    /// The deepest mount holding the path; the last one listed where several share a mount point.
    Mount FindMount(const QString& path) const;

    QString mountInfoPath;
};

/// True for the file systems that serve a volume over the network (NFS, CIFS/SMB and their variants).
bool IsNetworkFileSystem(const QString& type);

} // namespace BramoInstaller::Platform
