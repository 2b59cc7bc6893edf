#include "core/json/JsonFileCompareStream.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BramoInstaller::Core::Json {

namespace {
constexpr std::size_t readBufferSize = 65536;
}

JsonFileCompareStream::JsonFileCompareStream(const QString& path)
{
    const int opened = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0) {
        return;
    }
    struct stat status
    {
    };
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(opened);
        return;
    }
    descriptor = opened;
    buffer.resize(readBufferSize);
}

JsonFileCompareStream::~JsonFileCompareStream()
{
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

bool JsonFileCompareStream::Refill()
{
    if (descriptor < 0) {
        return false;
    }
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        position = 0;
        available = static_cast<std::size_t>(count);
        return true;
    }
}

bool JsonFileCompareStream::Matches()
{
    return descriptor >= 0 && same && position == available && !Refill();
}

} // namespace BramoInstaller::Core::Json
