#include "core/json/JsonFileReadStream.h"

namespace BramoInstaller::Core::Json {

namespace {
constexpr std::size_t readBufferSize = 65536;
}

JsonFileReadStream::JsonFileReadStream(QIODevice& device) : device(device), buffer(readBufferSize)
{
    current = buffer.data();
    Refill();
}

void JsonFileReadStream::Refill()
{
    count += readCount;
    const qint64 got = device.read(buffer.data(), static_cast<qint64>(buffer.size()));
    if (got < 0) {
        failed = true;
    }
    readCount = got > 0 ? static_cast<std::size_t>(got) : 0;
    current = buffer.data();
    last = buffer.data() + readCount;
    // A short read is the end: a NUL after the last byte is what rapidjson takes for the end of input.
    if (readCount < buffer.size()) {
        buffer[readCount] = '\0';
        endReached = true;
    } else {
        --last;
    }
}

} // namespace BramoInstaller::Core::Json
