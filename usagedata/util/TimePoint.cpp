#include "util/TimePoint.h"

#include <ctime>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>

namespace BramoInstaller::Qarv {

namespace {

std::mutex clockMutex;
std::function<TimePoint()> testClock;

int64_t floorSeconds(TimePoint time)
{
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

} // namespace

TimePoint now_in_seconds()
{
    TimePoint now;
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        now = testClock ? testClock() : std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
    }
    return TimePoint(std::chrono::seconds(floorSeconds(now)));
}

void set_clock_for_testing(std::function<TimePoint()> clock)
{
    std::lock_guard<std::mutex> lock(clockMutex);
    testClock = std::move(clock);
}

std::string time_to_string(TimePoint time)
{
    const std::time_t seconds = static_cast<std::time_t>(floorSeconds(time));
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts))
        return {};
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, length);
}

TimePoint string_to_time(const std::string& text)
{
    std::tm parts{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    if (!end || *end != '\0')
        return TimePoint{};
    return TimePoint(std::chrono::seconds(timegm(&parts)));
}

TimePoint get_file_last_write_time(const std::string& path)
{
    struct stat info
    {
    };
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return TimePoint{};
    return TimePoint(std::chrono::seconds(info.st_mtim.tv_sec));
}

bool set_file_last_write_time(const std::string& path, TimePoint time)
{
    struct stat info
    {
    };
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace BramoInstaller::Qarv
