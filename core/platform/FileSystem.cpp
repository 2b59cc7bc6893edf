/*
 * Answers questions about volumes and paths and does the file work for the rest of the platform
 * code, straight on POSIX calls, with paths encoded and decoded by QFile. Space queries go through
 * one statvfs helper and one choice of block unit, so AvailableDiskSpace and VolumeBlockSize count
 * in the same unit. A copy runs from the exclusive creation in CopyToNewFile through CopyContent,
 * which lets the kernel move the data and falls back to CopyByReading and WriteAll. No state is
 * kept between calls, and failures come back as false, -1 or empty text.
 */
#include "core/platform/FileSystem.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <limits>

namespace BramoInstaller::Platform {

namespace {

// A write may accept fewer bytes than asked, so the loop moves on by what was taken: of 100 bytes
// with 60 written, the next round offers the remaining 40.
bool WriteAll(int descriptor, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, since a write that never advances would keep the loop
        // running forever.
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool CopyByReading(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!WriteAll(to, buffer, got)) {
            return false;
        }
    }
}

// The kernel copies without the data passing through this process where the file system allows it.
bool CopyContent(int from, int to)
{
    for (;;) {
        // Null offsets make the kernel use and advance both descriptors' own positions, so each
        // round goes on where the last one stopped, at most 1 GiB at a time.
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied == 0) {
            return true;
        }
        if (copied > 0 || errno == EINTR) {
            continue;
        }
        // Not offered here (old kernel, other file systems, special files): fall back to plain reads.
        const int error = errno;
        const bool unsupported = error == ENOSYS || error == EXDEV || error == EINVAL || error == EOPNOTSUPP;
        // Plain reading may take over only while the target still stands at position 0. After a
        // partial kernel copy the error counts as a failure of the whole copy.
        return unsupported && ::lseek(to, 0, SEEK_CUR) == 0 && CopyByReading(from, to);
    }
}

bool VolumeInformation(const QString& path, struct statvfs& info)
{
    int result = 0;
    do {
        result = ::statvfs(QFile::encodeName(path).constData(), &info);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// The unit of the free and total block counts, and of what a file is given.
unsigned long long FundamentalBlockSize(const struct statvfs& info)
{
    return static_cast<unsigned long long>(info.f_frsize ? info.f_frsize : info.f_bsize);
}

} // namespace

qint64 AvailableDiskSpace(const QString& path)
{
    struct statvfs info = {};
    if (!VolumeInformation(path, info)) {
        return -1;
    }
    const auto blockSize = FundamentalBlockSize(info);
    const auto blocks = static_cast<unsigned long long>(info.f_bavail);
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    // Dividing the limit tests for overflow before the multiplication happens; a volume too large
    // for qint64 reports the maximum, not a wrapped number.
    if (blockSize != 0 && blocks > limit / blockSize) {
        return std::numeric_limits<qint64>::max();
    }
    return static_cast<qint64>(blocks * blockSize);
}

qint64 VolumeBlockSize(const QString& path)
{
    struct statvfs info = {};
    if (!VolumeInformation(path, info)) {
        return -1;
    }
    const auto blockSize = FundamentalBlockSize(info);
    return blockSize == 0 ? -1 : static_cast<qint64>(blockSize);
}

qint64 SpaceTakenOnVolume(qint64 bytes, qint64 blockSize)
{
    constexpr qint64 largestAllocationUnit = 64 * 1024;
    constexpr qint64 networkAllocationUnit = 4 * 1024;
    if (blockSize <= 1 || bytes == 0) {
        return bytes;
    }
    const auto unit = static_cast<unsigned long long>(
        blockSize > largestAllocationUnit ? networkAllocationUnit : blockSize);
    // The magnitude, computed unsigned so that the most negative size has one too.
    const unsigned long long magnitude =
        bytes < 0 ? 0ULL - static_cast<unsigned long long>(bytes) : static_cast<unsigned long long>(bytes);
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    // With a unit of 4096, 5000 bytes need 1 whole block and 1 for the remainder, so 8192 are
    // taken; -5000 gives -8192.
    const unsigned long long blocks = magnitude / unit + (magnitude % unit != 0 ? 1 : 0);
    const unsigned long long taken = blocks > limit / unit ? limit : blocks * unit;
    // The cap at the qint64 maximum keeps both the cast and the negation in range, even for the
    // most negative size.
    return bytes < 0 ? -static_cast<qint64>(taken) : static_cast<qint64>(taken);
}

bool CopyToNewFile(const QString& source, const QString& destination)
{
    const QByteArray target = QFile::encodeName(destination);
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        return false;
    }
    struct stat info = {};
    // The check uses the open descriptor, so it describes the very file that is copied, whatever
    // happens to the path meanwhile.
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(from);
        return false;
    }
    // Only the read, write and execute bits are carried over; set-user-ID, set-group-ID and sticky
    // bits are dropped.
    const mode_t mode = info.st_mode & 0777;
    const int to = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (to < 0) {
        ::close(from);
        return false;
    }
    // The umask may have taken bits away at creation.
    bool ok = CopyContent(from, to) && ::fchmod(to, mode) == 0;
    // Closing comes first in the expression so that it happens after a failed copy too, and a
    // write error reported only at close still fails the copy.
    ok = ::close(to) == 0 && ok;
    ::close(from);
    if (!ok) {
        ::unlink(target.constData());
    }
    return ok;
}

bool RenameReplacing(const QString& source, const QString& destination)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) ==
           0;
}

QString ReadLinkText(const QString& link)
{
    QByteArray text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), text.data(), text.size());
    // A text that fills the buffer may have been cut off by readlink, so it is refused rather than
    // returned short.
    if (length <= 0 || length >= text.size()) {
        return QString();
    }
    text.truncate(static_cast<int>(length));
    return QFile::decodeName(text);
}

QString PathWithResolvedFolder(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) {
        return file.absoluteFilePath();
    }
    // The root already ends in a slash; adding another would turn "/name" into "//name".
    return folder == QLatin1String("/") ? folder + file.fileName()
                                        : folder + QLatin1Char('/') + file.fileName();
}

void AdviseSequentialRead(const QFileDevice& file)
{
    if (file.handle() >= 0) {
        ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

} // namespace BramoInstaller::Platform
