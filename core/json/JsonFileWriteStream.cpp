/*
 * Moves buffered bytes into the atomic file; after a failed write it only discards them.
 */
#include "core/json/JsonFileWriteStream.h"

namespace BramoInstaller::Core::Json {

namespace {
constexpr std::size_t writeBufferSize = 65536;
}

JsonFileWriteStream::JsonFileWriteStream(Platform::AtomicFile& file) : file(file), buffer(writeBufferSize) {}

void JsonFileWriteStream::Flush()
{
    if (!failed && used > 0) {
        failed = !file.Write(buffer.data(), used);
    }
    // Reset even on failure, because Put relies on the room.
    used = 0;
}

} // namespace BramoInstaller::Core::Json
