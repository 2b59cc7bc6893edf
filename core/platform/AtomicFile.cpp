/*
 * Builds the new content beside the target and moves it into place through Open, then any number
 * of Write calls, then Commit. The descriptor and the temporary path are the shared state: a
 * descriptor of -1 means nothing is open, and an empty path means there is nothing to unlink. A
 * failure in these calls goes through Fail, which keeps the system's text and discards the
 * temporary file, so a later Write or Commit fails with EBADF until Open is called again.
 */
#include "core/platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BramoInstaller::Platform {

namespace {

constexpr int maxNameAttempts = 64;

// The name stays in the target's own folder because rename cannot cross file systems;
// "/opt/a/b.conf" gives "/opt/a/.b.conf.<hex>.tmp".
QByteArray TemporaryName(const QFileInfo& target)
{
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 16);
    return QFile::encodeName(target.absolutePath() + QLatin1String("/.") + target.fileName() +
                             QLatin1Char('.') + suffix + QLatin1String(".tmp"));
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the replacement.
void SyncFolder(const QString& folder)
{
    const int folderDescriptor =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
}

} // namespace

AtomicFile::AtomicFile(const QString& targetPath, Durability durability)
    : targetPath(targetPath), durability(durability)
{
}

AtomicFile::~AtomicFile()
{
    Discard();
}

bool AtomicFile::Open()
{
    // A second Open drops the unfinished file of the first, which would otherwise leave its
    // descriptor open and its file behind.
    Discard();
    const QFileInfo target(targetPath);
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        temporaryPath = TemporaryName(target);
        // The umask applies to 0666 as it would to a newly created target.
        descriptor =
            ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            break;
        }
        // Only a name that is already taken is worth another random suffix; any other error would
        // come back on each attempt.
        const int error = errno;
        if (error != EEXIST) {
            temporaryPath.clear();
            return Fail(error);
        }
    }
    if (descriptor < 0) {
        // The last name tried belongs to someone else's file, so it is forgotten before Fail lets
        // Discard unlink it.
        temporaryPath.clear();
        return Fail(EEXIST);
    }
    struct stat old
    {
    };
    // A link at the target is not a regular file here, so its mode is not copied. Unlike the mode
    // given to open, fchmod is not cut by the umask.
    if (::lstat(QFile::encodeName(targetPath).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(descriptor, old.st_mode & 07777);
    }
    return true;
}

bool AtomicFile::Write(const char* data, std::size_t size)
{
    if (descriptor < 0) {
        return Fail(EBADF);
    }
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(errno);
        }
        // A write may take only part of the data: of 10 bytes with 4 written, the next round sends
        // the remaining 6.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFile::Commit()
{
    if (descriptor < 0) {
        return Fail(EBADF);
    }
    // The content must reach the disk before the rename, or a power cut could leave the new name
    // with incomplete content.
    if (durability == Durability::Synced && ::fsync(descriptor) != 0) {
        return Fail(errno);
    }
    const int closed = ::close(descriptor);
    // Reset before the result is checked, so that Discard does not close the same number a second
    // time.
    descriptor = -1;
    if (closed != 0) {
        return Fail(errno);
    }
    if (::rename(temporaryPath.constData(), QFile::encodeName(targetPath).constData()) != 0) {
        return Fail(errno);
    }
    // The temporary name no longer exists after the rename; clearing it leaves the destructor
    // nothing to unlink.
    temporaryPath.clear();
    if (durability == Durability::Synced) {
        SyncFolder(QFileInfo(targetPath).absolutePath());
    }
    return true;
}

bool AtomicFile::Fail(int error)
{
    errorString = QString::fromLocal8Bit(std::strerror(error));
    Discard();
    return false;
}

void AtomicFile::Discard()
{
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
    if (!temporaryPath.isEmpty()) {
        ::unlink(temporaryPath.constData());
        temporaryPath.clear();
    }
}

} // namespace BramoInstaller::Platform
