#include "util/Environment.h"

#include "util/DebugLog.h"

#include <cerrno>
#include <cstdlib>

namespace BramoInstaller::Qarv {

std::string environment_text(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

int environment_integer(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return 0;
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    if (end == value || errno == ERANGE)
        return 0;
    return static_cast<int>(number);
}

void put_env(const std::string& text)
{
    const auto separator = text.find('=');
    if (separator == std::string::npos || separator == 0)
        return;
    ::setenv(text.substr(0, separator).c_str(), text.substr(separator + 1).c_str(), 1);
}

void set_env(const std::string& name, const std::string& value)
{
    put_env(name + "=" + value);
}

bool get_null_collector_enabled()
{
    return environment_integer("QARV_NULL_COLLECTOR") != 0;
}

bool get_null_socket_enabled()
{
    return environment_integer("QARV_NULL_SOCKET") != 0;
}

ProviderType get_provider_type()
{
    debug_msg(1, "Selecting collector exporter based on environment variable QARV_COLLECTOR");
    const char* value = std::getenv("QARV_COLLECTOR");
    const std::string text = value ? value : "otlp";
    if (text == "otlp" || text == "default")
        return kProviderTypeOtlp;
    if (text == "ostream")
        return kProviderTypeOstream;
    debug_msg(1, "Invalid collector '" + text + "', using default");
    return kProviderTypeOtlp;
}

std::string qarv_version()
{
    return "1.0.0";
}

} // namespace BramoInstaller::Qarv
