#include "core/platform/FileSystem.h"

#include <QFile>

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <limits>

namespace BramoInstaller::Platform {

qint64 AvailableDiskSpace(const QString& path)
{
    struct statvfs info = {};
    int result = 0;
    do {
        result = ::statvfs(QFile::encodeName(path).constData(), &info);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return -1;
    }
    const auto blockSize = static_cast<unsigned long long>(info.f_frsize ? info.f_frsize : info.f_bsize);
    const auto blocks = static_cast<unsigned long long>(info.f_bavail);
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    if (blockSize != 0 && blocks > limit / blockSize) {
        return std::numeric_limits<qint64>::max();
    }
    return static_cast<qint64>(blocks * blockSize);
}

bool RenameReplacing(const QString& source, const QString& destination)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) ==
           0;
}

} // namespace BramoInstaller::Platform
