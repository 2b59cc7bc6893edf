#include "core/platform/FileAllocation.h"

#include <fcntl.h>

#include <cerrno>

namespace BramoInstaller::Platform {

bool AllocateFileSpace(QFile& file, qint64 size)
{
    if (!file.isOpen() || size < 0 || !file.flush()) {
        return false;
    }
    if (size == 0) {
        return file.resize(0);
    }
    int result = 0;
    do {
        result = ::posix_fallocate(file.handle(), 0, static_cast<off_t>(size));
    } while (result == EINTR);
    if (result != 0) {
        return false;
    }
    // Allocation never shrinks: a file that was longer before is cut to the size.
    return file.size() == size || file.resize(size);
}

} // namespace BramoInstaller::Platform
