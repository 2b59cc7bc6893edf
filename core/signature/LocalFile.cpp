/*
 * Wraps a read-only POSIX descriptor and turns system errors into exceptions that carry the path
 * and the system's text. The descriptor decides whether reads are possible: it is negative while
 * closed, and also after opening a directory, which succeeds but leaves nothing to read. Size and
 * Exists work on a path alone and touch no open object.
 */
#include "core/signature/LocalFile.h"

#include "core/signature/SignClientExceptions.h"
#include "core/signature/Utf8Conversion.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BramoInstaller::SignClient {

namespace {

// Uses strerror_r with a local buffer because the text of strerror may be shared between threads.
std::string SystemText(int error)
{
    char buffer[256] = {};
    // The GNU variant may return a static text instead of filling the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : std::string(buffer);
}

} // namespace

LocalFile::~LocalFile()
{
    Close();
}

// An object can be opened again: the earlier descriptor is closed first. The path is set before
// the checks, so the error texts name the new file.
void LocalFile::Open(const std::string& newPath)
{
    Close();
    path = newPath;
    directory = false;
    // Rejects paths that are not valid UTF-8 before they reach the system.
    Utf8ToUtf16(path);
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0) {
        // Saved at once, because building the message may change errno before the ENOENT test.
        const int error = errno;
        const std::string detail = "Cannot get status for '" + path + "': " + SystemText(error);
        if (error == ENOENT) {
            throw FileNotFoundException(detail);
        }
        throw FileIoException(detail);
    }
    if (S_ISDIR(status.st_mode)) {
        directory = true;
        return;
    }
    // O_CLOEXEC keeps the descriptor from passing to programs this process starts.
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileIoException("Cannot open file " + path + ": " + SystemText(errno));
    }
}

void LocalFile::RequireOpen() const
{
    if (descriptor < 0) {
        throw FileIoException("File '" + path + "' was not open");
    }
}

// Moves the file position, so a following Read continues after these bytes. Seek and read are two
// separate calls, so threads must not read through one object at the same time.
int LocalFile::ReadAt(void* buffer, int64_t offset, int length)
{
    RequireOpen();
    if (::lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) < 0) {
        throw FileIoException("Error on positioning file '" + path + "': " + SystemText(errno));
    }
    return Read(buffer, length);
}

// Returns the bytes really read, which may be fewer than asked, and 0 at the end of the file. Only
// a call interrupted by a signal is tried again.
int LocalFile::Read(void* buffer, int length)
{
    RequireOpen();
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, static_cast<size_t>(length));
        if (count >= 0) {
            return static_cast<int>(count);
        }
        if (errno != EINTR) {
            throw FileIoException("Error on reading from file: " + path + ": " + SystemText(errno));
        }
    }
}

void LocalFile::Close()
{
    if (descriptor >= 0) {
        ::close(descriptor);
        // Makes a repeated Close do nothing; the old number may by then belong to another file.
        descriptor = -1;
    }
}

void LocalFile::Remove()
{
    Close();
    if (::unlink(path.c_str()) != 0) {
        throw FileIoException("Cannot remove file " + path + ": " + SystemText(errno));
    }
}

int64_t LocalFile::Size(const std::string& path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0) {
        throw FileIoException("Cannot get size of '" + path + "':" + SystemText(errno));
    }
    // A directory counts as 0 rather than the size the system reports for its entry.
    return S_ISDIR(status.st_mode) ? 0 : static_cast<int64_t>(status.st_size);
}

// Asks for more than presence: a file that cannot be opened for reading gives false. A directory
// needs only a successful stat.
bool LocalFile::Exists(const std::string& path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return true;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

} // namespace BramoInstaller::SignClient
