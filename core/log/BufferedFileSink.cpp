/*
 * Gathers formatted log lines in memory and hands them to a file descriptor in few writes. Logging
 * copies a line behind the bytes already held and then raises the count in used; a flush writes
 * that many bytes and sets the count back to zero. Through a process-wide slot table the crash
 * handler and a forked child reach the registered sinks without going through their loggers.
 */
#include "core/log/BufferedFileSink.h"

#include "core/platform/CrashSignals.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace BramoInstaller::Core {

namespace {

// A process holds a handful of logs (main, user, one per worker thread); a sink that finds no free
// slot is written out by its own flushes only.
constexpr int slotCount = 64;
std::atomic<BufferedFileSink*> liveSinks[slotCount];

// Goes on after a partial write: if 10 of 25 bytes are taken, the next call offers the other 15.
// Errors other than an interruption drop the rest silently. The signal path uses this too, so it
// must not lock or allocate.
void WriteFully(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void InstallCrashHandlerOnce()
{
    static std::once_flag installed;
    std::call_once(installed,
                   [] { Platform::CrashSignals::Install(&BufferedFileSink::WriteOutAllFromSignal); });
}

} // namespace

BufferedFileSink::BufferedFileSink(int fd) : fd(fd), buffer(std::make_unique<char[]>(capacity))
{
    Register();
    InstallCrashHandlerOnce();
}

BufferedFileSink::~BufferedFileSink()
{
    // Leaves the table first, so a crash handler that starts later no longer finds this sink.
    Unregister();
    try {
        const std::lock_guard<std::mutex> lock(mutex_);
        WriteOut();
    } catch (...) {
    }
    ::close(fd);
}

void BufferedFileSink::sink_it_(const spdlog::details::log_msg& message)
{
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    std::size_t size = used.load(std::memory_order_relaxed);
    // With 65000 bytes held, a line of 600 would pass 65536, so the held bytes go out and the line
    // starts at offset 0.
    if (size + formatted.size() > capacity) {
        WriteOut();
        size = 0;
    }
    // The buffer is empty here, so writing an oversized line directly keeps the order.
    if (formatted.size() > capacity) {
        WriteFully(fd, formatted.data(), formatted.size());
        return;
    }
    std::memcpy(buffer.get() + size, formatted.data(), formatted.size());
    // Published after the bytes, so the crash handler never writes a line that is not there yet.
    used.store(size + formatted.size(), std::memory_order_release);
}

void BufferedFileSink::flush_()
{
    WriteOut();
}

void BufferedFileSink::WriteOut()
{
    const std::size_t size = used.load(std::memory_order_relaxed);
    if (size == 0) {
        return;
    }
    WriteFully(fd, buffer.get(), size);
    used.store(0, std::memory_order_release);
}

void BufferedFileSink::WriteOutFromSignal() const
{
    // Takes no lock, because the interrupted thread may be holding it.
    WriteFully(fd, buffer.get(), used.load(std::memory_order_acquire));
}

void BufferedFileSink::WriteOutAllFromSignal()
{
    for (auto& slot : liveSinks) {
        if (const BufferedFileSink* sink = slot.load(std::memory_order_acquire)) {
            sink->WriteOutFromSignal();
        }
    }
}

void BufferedFileSink::ForgetAllInChild()
{
    for (auto& slot : liveSinks) {
        if (BufferedFileSink* sink = slot.load(std::memory_order_acquire)) {
            sink->used.store(0, std::memory_order_release);
        }
    }
}

void BufferedFileSink::Register()
{
    for (auto& slot : liveSinks) {
        // Set anew for each slot, because a failed exchange overwrites it with the slot's content.
        BufferedFileSink* expected = nullptr;
        if (slot.compare_exchange_strong(expected, this, std::memory_order_acq_rel)) {
            return;
        }
    }
}

void BufferedFileSink::Unregister()
{
    for (auto& slot : liveSinks) {
        BufferedFileSink* expected = this;
        if (slot.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel)) {
            return;
        }
    }
}

} // namespace BramoInstaller::Core
