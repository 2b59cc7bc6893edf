#include "core/log/LogLineFormatter.h"

#include <gtest/gtest.h>

#include <spdlog/pattern_formatter.h>

#include <chrono>
#include <string>

using namespace BramoInstaller::Core;

namespace {

std::string Format(spdlog::formatter& formatter, const spdlog::details::log_msg& message)
{
    spdlog::memory_buf_t buffer;
    formatter.format(message, buffer);
    return std::string(buffer.data(), buffer.size());
}

// The log's formatter writes exactly what spdlog's pattern formatter writes for the same pattern, over
// times that cross seconds, days and years, every level, thread ids of several widths and messages with
// braces, percent signs and UTF-8.
TEST(LogLineFormatterTest, WritesWhatThePatternFormatterWritesForEveryLine)
{
    spdlog::pattern_formatter reference(LogLineFormatter::Pattern(), spdlog::pattern_time_type::local);
    LogLineFormatter formatter;
    const spdlog::log_clock::time_point start =
        spdlog::log_clock::from_time_t(1735689599) - std::chrono::milliseconds(1500); // around new year
    const spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info,
                                                spdlog::level::warn, spdlog::level::err};
    const char* const texts[] = {"plain", "", "{} and {0} stay as they are", "100% \xc3\xa9t\xc3\xa9",
                                 "Logger: Moving log file from /a to /b"};
    const std::size_t threads[] = {1, 812, 4194303, 123456789};
    int step = 0;
    for (int millis = 0; millis < 3 * 86400 * 1000; millis += 7919 * 13 + step % 997) {
        spdlog::details::log_msg message(spdlog::source_loc{}, "name", levels[step % 4], texts[step % 5]);
        message.time = start + std::chrono::milliseconds(millis);
        message.thread_id = threads[step % 4];
        ASSERT_EQ(Format(formatter, message), Format(reference, message)) << "at step " << step;
        ++step;
    }
    EXPECT_GT(step, 1000);
}

} // namespace
