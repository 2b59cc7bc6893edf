#include "bench/support/HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

// glibc's own allocator entry points, which the wrappers below hand every request to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* Counted(void* block)
{
    if (block) {
        const std::size_t now =
            inUse.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) + malloc_usable_size(block);
        std::size_t seen = peak.load(std::memory_order_relaxed);
        while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
        }
    }
    return block;
}

void Uncount(void* block)
{
    if (block) {
        inUse.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    }
}

} // namespace

extern "C" {

void* malloc(size_t size)
{
    return Counted(__libc_malloc(size));
}

void* calloc(size_t count, size_t size)
{
    return Counted(__libc_calloc(count, size));
}

void* realloc(void* block, size_t size)
{
    Uncount(block);
    void* moved = __libc_realloc(block, size);
    if (!moved && size != 0 && block) {
        // The old block is still there.
        Counted(block);
        return nullptr;
    }
    return Counted(moved);
}

void* memalign(size_t alignment, size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    void* block = Counted(__libc_memalign(alignment, size));
    if (!block) {
        return ENOMEM;
    }
    *result = block;
    return 0;
}

void free(void* block)
{
    Uncount(block);
    __libc_free(block);
}

} // extern "C"

namespace BramoInstaller::Bench {

std::size_t HeapCounter::InUse()
{
    return inUse.load(std::memory_order_relaxed);
}

std::size_t HeapCounter::Peak()
{
    return peak.load(std::memory_order_relaxed);
}

void HeapCounter::ResetPeak()
{
    peak.store(inUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace BramoInstaller::Bench
