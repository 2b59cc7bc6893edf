#pragma once

#include <cstddef>

namespace BramoInstaller::Bench {

/// Counts the C heap of the whole process: a program that links HeapCounter.cpp routes malloc, calloc,
/// realloc, the aligned allocators and free through counters of the bytes in use (usable sizes, as the
/// allocator hands them out). Everything allocates there in the end: operator new, Qt's containers,
/// rapidjson's pool.
class HeapCounter
{
public:
    /// Bytes in use now.
    static std::size_t InUse();
    /// The most bytes in use since the last ResetPeak.
    static std::size_t Peak();
    /// Starts a new peak from the bytes in use now.
    static void ResetPeak();
};

} // namespace BramoInstaller::Bench
