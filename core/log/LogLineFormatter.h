#pragma once

#include "core/log/SpdlogConfig.h"

#include <spdlog/formatter.h>

#include <chrono>
#include <memory>

namespace BramoInstaller::Core {

/// Writes the log's own line pattern, "%m/%d/%Y %H:%M:%S:%e : %t : %l : %v" in local time, byte for
/// byte as spdlog's pattern formatter writes it, without interpreting the pattern for every line: the
/// date and time up to the second are kept from the line before, so a line costs the milliseconds, the
/// thread id, the level name and the message.
class LogLineFormatter final : public spdlog::formatter
{
public:
    /// The pattern this formatter writes.
    static const char* Pattern();

    void format(const spdlog::details::log_msg& message, spdlog::memory_buf_t& destination) override;
    std::unique_ptr<spdlog::formatter> clone() const override;

private:
    static constexpr int prefixLength = 20; // "MM/DD/YYYY HH:MM:SS:"

    std::chrono::seconds cachedSecond{-1};
    char prefix[prefixLength] = {};
};

} // namespace BramoInstaller::Core
