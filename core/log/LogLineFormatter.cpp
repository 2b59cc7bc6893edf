/*
 * Builds each log line by hand: local date and time, milliseconds, thread id, level and text,
 * parted by " : ". The date and time up to the second are kept in a prefix that is reused until
 * the second changes, so a formatter carries state between calls and must not be shared by threads
 * without a lock.
 */
#include "core/log/LogLineFormatter.h"

#include <spdlog/details/os.h>

#include <cstring>
#include <ctime>

namespace BramoInstaller::Core {

namespace {

// Pads with a zero, so 7 becomes "07"; of a larger value only the last two digits remain.
void PutTwoDigits(char* out, int value)
{
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

} // namespace

const char* LogLineFormatter::Pattern()
{
    return "%m/%d/%Y %H:%M:%S:%e : %t : %l : %v";
}

void LogLineFormatter::format(const spdlog::details::log_msg& message, spdlog::memory_buf_t& destination)
{
    using namespace std::chrono;
    const auto sinceEpoch = message.time.time_since_epoch();
    const seconds second = duration_cast<seconds>(sinceEpoch);
    // Lines of the same second skip the costly local time conversion.
    if (second != cachedSecond) {
        cachedSecond = second;
        const std::tm local = spdlog::details::os::localtime(spdlog::log_clock::to_time_t(message.time));
        PutTwoDigits(prefix, local.tm_mon + 1);
        prefix[2] = '/';
        PutTwoDigits(prefix + 3, local.tm_mday);
        prefix[5] = '/';
        // The year goes out in two halves: tm_year 124 means 2024, written as 20 and then 24.
        PutTwoDigits(prefix + 6, (local.tm_year + 1900) / 100);
        PutTwoDigits(prefix + 8, (local.tm_year + 1900) % 100);
        prefix[10] = ' ';
        PutTwoDigits(prefix + 11, local.tm_hour);
        prefix[13] = ':';
        PutTwoDigits(prefix + 14, local.tm_min);
        prefix[16] = ':';
        PutTwoDigits(prefix + 17, local.tm_sec);
        prefix[19] = ':';
    }
    const auto millis = static_cast<int>(duration_cast<milliseconds>(sinceEpoch).count() % 1000);
    const fmt::format_int threadId(message.thread_id);
    const spdlog::string_view_t level = spdlog::level::to_string_view(message.level);
    const spdlog::string_view_t eol(spdlog::details::os::default_eol);
    static constexpr char separator[] = {' ', ':', ' '};

    // One resize and plain copies: the buffer's own appends copy a byte at a time.
    const std::size_t start = destination.size();
    // The 3 is for the millisecond digits, followed by three separators of three characters. The
    // copies below do not check bounds, so a part added there must be counted here.
    destination.resize(start + prefixLength + 3 + 3 * sizeof(separator) + threadId.size() + level.size() +
                       message.payload.size() + eol.size());
    char* out = destination.data() + start;
    const auto put = [&out](const char* data, std::size_t size) {
        // An empty view may have a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (size > 0) {
            std::memcpy(out, data, size);
            out += size;
        }
    };
    put(prefix, prefixLength);
    *out++ = static_cast<char>('0' + millis / 100);
    *out++ = static_cast<char>('0' + millis / 10 % 10);
    *out++ = static_cast<char>('0' + millis % 10);
    put(separator, sizeof(separator));
    put(threadId.data(), threadId.size());
    put(separator, sizeof(separator));
    put(level.data(), level.size());
    put(separator, sizeof(separator));
    put(message.payload.data(), message.payload.size());
    put(eol.data(), eol.size());
}

std::unique_ptr<spdlog::formatter> LogLineFormatter::clone() const
{
    // The copy starts with its own prefix cache, so formatters share no state.
    return std::make_unique<LogLineFormatter>();
}

} // namespace BramoInstaller::Core
