#pragma once

#include <QIODevice>

#include <rapidjson/rapidjson.h>

#include <cstddef>
#include <vector>

namespace BramoInstaller::Core::Json {

/// A rapidjson input byte stream over an open device, read through a 64 KiB buffer so that a file is
/// never loaded whole. A read error ends the stream as the end of the file would and is remembered.
class JsonFileReadStream
{
public:
    using Ch = char;

    explicit JsonFileReadStream(QIODevice& device);

    Ch Peek() const { return *current; }
    Ch Take()
    {
        const Ch c = *current;
        Read();
        return c;
    }
    std::size_t Tell() const { return count + static_cast<std::size_t>(current - buffer.data()); }
    /// The next four bytes, or null when fewer remain; the encoding is detected from them.
    const Ch* Peek4() const { return (current + 4 <= last) ? current : nullptr; }
    bool HasFailed() const { return failed; }

    // Output side of rapidjson's stream concept; never used on an input stream.
    void Put(Ch) { RAPIDJSON_ASSERT(false); }
    void Flush() { RAPIDJSON_ASSERT(false); }
    Ch* PutBegin()
    {
        RAPIDJSON_ASSERT(false);
        return nullptr;
    }
    std::size_t PutEnd(Ch*)
    {
        RAPIDJSON_ASSERT(false);
        return 0;
    }

private:
    void Read()
    {
        if (current < last) {
            ++current;
        } else if (!endReached) {
            Refill();
        }
    }
    void Refill();

    QIODevice& device;
    std::vector<Ch> buffer;
    Ch* last = nullptr;
    Ch* current = nullptr;
    std::size_t readCount = 0;
    std::size_t count = 0;
    bool endReached = false;
    bool failed = false;
};

} // namespace BramoInstaller::Core::Json
