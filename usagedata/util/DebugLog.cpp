#include "util/DebugLog.h"

#include "util/Environment.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <mutex>

namespace BramoInstaller::Qarv {

namespace {

constexpr const char* kDebugVariable = "QARV_DEBUG";

std::atomic<std::ostream*> logStream{nullptr};
std::atomic<int> indentation{0};
// Transaction threads log too; one line must not be cut into another's.
std::mutex writeMutex;

} // namespace

int get_debug_level()
{
    return environment_integer(kDebugVariable);
}

void debug_msg(int level, const std::string& text)
{
    if (get_debug_level() < level)
        return;
    std::lock_guard<std::mutex> lock(writeMutex);
    get_log_stream() << kDebugVariable << ": " << text << std::endl;
}

void debug_printf(int level, const char* format, ...)
{
    if (get_debug_level() < level)
        return;
    char buffer[200];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    debug_msg(level, buffer);
}

std::ostream& get_log_stream()
{
    std::ostream* stream = logStream.load();
    return stream ? *stream : std::cerr;
}

void set_log_stream(std::ostream* stream)
{
    logStream.store(stream);
}

std::string tab()
{
    const int count = indentation.load();
    return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' ');
}

void inc_tab()
{
    ++indentation;
}

void dec_tab()
{
    --indentation;
}

} // namespace BramoInstaller::Qarv
