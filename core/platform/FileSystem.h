#pragma once

#include <QString>

class QFileDevice;

namespace BramoInstaller::Platform {

/// Bytes of the volume holding the path that an unprivileged caller may still use (statvfs), or -1 when
/// the volume cannot be queried.
qint64 AvailableDiskSpace(const QString& path);

/// The block size that the volume holding the path reports (statvfs), in bytes, or -1 when the volume
/// cannot be queried; SpaceTakenOnVolume tells what a file takes there.
qint64 VolumeBlockSize(const QString& path);

/// The room a file of that many bytes takes on a volume that reports the block size (VolumeBlockSize): the
/// size rounded up to whole blocks; a negative size, a file that goes, gives back as much. A block size
/// above 64 KiB counts as 4 KiB: network volumes report their transfer size there (NFS the 1 MiB it reads
/// and writes in), not the unit their server gives a file, and no local file system hands out larger
/// blocks. A block size of 1 or less leaves the size as it is; a size that would round past the 64-bit
/// limit stays at the limit.
qint64 SpaceTakenOnVolume(qint64 bytes, qint64 blockSize);

/// Copies a regular file's content and permission bits to a new file at destination, which must not
/// exist yet (it is created exclusively, so nothing planted there is written through). Nothing is left at
/// destination on failure. No sync is forced: like cp, the data reaches the disk in the system's own time.
bool CopyToNewFile(const QString& source, const QString& destination);

/// Renames source to destination in one step, replacing whatever file or link stands at the destination
/// (never writing through a link). Both must be on the same volume; false on any failure, with nothing
/// changed.
bool RenameReplacing(const QString& source, const QString& destination);

/// The text a symbolic link holds, as it was written (a relative target stays relative); empty when the
/// path is not a link or cannot be read.
QString ReadLinkText(const QString& link);

/// The absolute path with the links of its folder's path resolved and its own name kept as written, for an
/// open that must not follow a link at the file's own name (SQLite's SQLITE_OPEN_NOFOLLOW refuses a link
/// anywhere in the path it is given). A folder that cannot be resolved (a missing one) is kept as written.
QString PathWithResolvedFolder(const QString& path);

/// Tells the system that an open file is about to be read once from start to end, so that it reads
/// ahead further and drops nothing early. Only advice: a file it cannot apply to reads as before.
void AdviseSequentialRead(const QFileDevice& file);

} // namespace BramoInstaller::Platform
