#pragma once

#include <qarv/qarv.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// Time points of the library: signed 64-bit counts of 100-nanosecond ticks since 1970-01-01 UTC; text
// form "%Y-%m-%dT%H:%M:%SZ".
namespace BramoInstaller::Qarv {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

/// The current time cut down to a whole second.
QARV_EXPORT TimePoint now_in_seconds();
/// UTC, whole seconds (rounded down).
QARV_EXPORT std::string time_to_string(TimePoint time);
/// The text read in the same form as UTC; the epoch for a text that does not match.
QARV_EXPORT TimePoint string_to_time(const std::string& text);

/// The file's modification time in whole seconds; the epoch when it cannot be examined.
QARV_EXPORT TimePoint get_file_last_write_time(const std::string& path);
/// Sets the modification time (whole seconds), keeping the access time; false when it cannot be examined.
QARV_EXPORT bool set_file_last_write_time(const std::string& path, TimePoint time);

/// Replaces the clock behind now_in_seconds (tests of expiry and rotation); an empty function restores
/// the system clock.
QARV_EXPORT void set_clock_for_testing(std::function<TimePoint()> clock);

} // namespace BramoInstaller::Qarv
