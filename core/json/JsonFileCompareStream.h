#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace BramoInstaller::Core::Json {

/// A rapidjson output stream that writes nothing: it compares the bytes put into it with the file that
/// is there, so a writer can leave a file alone that already holds exactly what it would write. Only a
/// regular file of this process's user counts (never a link, which a writer replaces instead of
/// following); any other file, or none, is never the same.
class JsonFileCompareStream
{
public:
    using Ch = char;

    explicit JsonFileCompareStream(const QString& path);
    ~JsonFileCompareStream();
    JsonFileCompareStream(const JsonFileCompareStream&) = delete;
    JsonFileCompareStream& operator=(const JsonFileCompareStream&) = delete;

    /// Whether there is a file to compare with at all.
    bool IsComparable() const { return descriptor >= 0; }

    void Put(Ch c)
    {
        if (!same) {
            return;
        }
        if (position == available && !Refill()) {
            same = false;
            return;
        }
        same = buffer[position++] == c;
    }
    void Flush() {}

    /// True when every byte put matched and the file holds nothing more.
    bool Matches();

private:
    bool Refill();

    int descriptor = -1;
    std::vector<Ch> buffer;
    std::size_t position = 0;
    std::size_t available = 0;
    bool same = true;
};

} // namespace BramoInstaller::Core::Json
