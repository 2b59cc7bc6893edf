#include "core/utils/PageAlignedBuffer.h"

#include <cstdlib>
#include <new>

namespace BramoInstaller::Core::Utils {

namespace {

// At least the page size of every system this runs on.
constexpr size_t pageSize = 4096;

char* Allocate(qint64 size)
{
    // aligned_alloc takes only whole multiples of the alignment.
    const size_t rounded = (static_cast<size_t>(qMax<qint64>(size, 1)) + pageSize - 1) / pageSize * pageSize;
    void* memory = std::aligned_alloc(pageSize, rounded);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(memory);
}

} // namespace

PageAlignedBuffer::PageAlignedBuffer(qint64 size) : data(Allocate(size)), size(size) {}

void PageAlignedBuffer::Release::operator()(char* memory) const
{
    std::free(memory);
}

} // namespace BramoInstaller::Core::Utils
