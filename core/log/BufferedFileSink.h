#pragma once

#include "core/log/SpdlogConfig.h"

#include <spdlog/sinks/base_sink.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace BramoInstaller::Core {

/// The file sink of a log: formatted lines gather in a buffer of the sink's own and reach the file in
/// one write when the logger flushes (at every warning or error, every second, when the log closes) or
/// when the buffer is full. A line a day costs one write; ten thousand lines a second cost a few.
/// The buffer is plain memory the crash handler can write out with nothing but write(2), so the lines
/// that lead up to a crash are in the file too.
class BufferedFileSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    /// Takes an open file descriptor (append mode) and closes it on destruction.
    explicit BufferedFileSink(int fd);
    ~BufferedFileSink() override;
    BufferedFileSink(const BufferedFileSink&) = delete;
    BufferedFileSink& operator=(const BufferedFileSink&) = delete;

    /// Writes out what every live sink still holds. Async-signal-safe: only reads memory and calls write(2);
    /// meant for the crash handler, when no other way out is left.
    static void WriteOutAllFromSignal();
    /// In a child forked without exec: drops the lines every sink still holds, which the parent writes.
    static void ForgetAllInChild();

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;

private:
    static constexpr std::size_t capacity = 64 * 1024;

    void WriteOut();
    void WriteOutFromSignal() const;
    void Register();
    void Unregister();

    const int fd;
    std::unique_ptr<char[]> buffer;
    std::atomic<std::size_t> used{0};
};

} // namespace BramoInstaller::Core
