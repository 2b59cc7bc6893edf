#pragma once

#include <QtGlobal>

#include <memory>

namespace BramoInstaller::Core::Utils {

/// Memory for large file reads that begins on a page boundary. The kernel copies file data into such a
/// buffer at full speed; into memory a few bytes past a page boundary, where ordinary allocations of
/// this size begin, the copy takes several times as long.
class PageAlignedBuffer
{
public:
    /// The size of a file read whose data is consumed at once: large enough that the work on the data,
    /// not the system calls, is the bottleneck, and small enough to stay in the processor's second-level
    /// cache between the read that fills it and the work that reads it.
    static constexpr qint64 CacheSizedBlock = 256 * 1024;

    /// Throws std::bad_alloc when the memory cannot be had.
    explicit PageAlignedBuffer(qint64 size);

    char* Data() const { return data.get(); }
    qint64 Size() const { return size; }

private:
    struct Release
    {
        void operator()(char* memory) const;
    };

    std::unique_ptr<char, Release> data;
    qint64 size;
};

} // namespace BramoInstaller::Core::Utils
