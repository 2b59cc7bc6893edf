#pragma once

#include "core/platform/AtomicFile.h"

#include <cstddef>
#include <vector>

namespace BramoInstaller::Core::Json {

/// A rapidjson output stream that hands its bytes to an atomic file through a 64 KiB buffer. The first
/// failed write is remembered and everything after it is dropped.
class JsonFileWriteStream
{
public:
    using Ch = char;

    explicit JsonFileWriteStream(Platform::AtomicFile& file);

    void Put(Ch c)
    {
        if (used == buffer.size()) {
            Flush();
        }
        buffer[used++] = c;
    }
    void Flush();
    bool HasFailed() const { return failed; }

private:
    Platform::AtomicFile& file;
    std::vector<Ch> buffer;
    std::size_t used = 0;
    bool failed = false;
};

} // namespace BramoInstaller::Core::Json
