#include "util/Settings.h"

#include <cstdlib>
#include <fstream>

namespace BramoInstaller::Qarv::Settings {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string fromFile(const std::string& key)
{
    std::ifstream file(settings_file());
    std::string line;
    while (std::getline(file, line)) {
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#')
            continue;
        const auto separator = content.find('=');
        if (separator != std::string::npos && trimmed(content.substr(0, separator)) == key)
            return trimmed(content.substr(separator + 1));
    }
    return {};
}

std::string setting(const char* variable, const char* key)
{
    if (const char* value = std::getenv(variable))
        return value;
    return fromFile(key);
}

} // namespace

std::string settings_file()
{
    const char* root = std::getenv("BRAMO_SYSTEM_ROOT");
    std::string prefix = root ? root : "";
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    return prefix + "/etc/bramo/qarv.conf";
}

std::string policy_service_url()
{
    return setting("QARV_POLICY_SERVICE_URL", "policy_service_url");
}
std::string metrics_endpoint_url()
{
    return setting("QARV_METRICS_ENDPOINT_URL", "metrics_endpoint_url");
}
std::string corporate_domain()
{
    return setting("QARV_CORPORATE_DOMAIN", "corporate_domain");
}
std::string internal_http_proxy()
{
    return setting("QARV_INTERNAL_HTTP_PROXY", "internal_http_proxy");
}
std::string internal_https_proxy()
{
    return setting("QARV_INTERNAL_HTTPS_PROXY", "internal_https_proxy");
}

} // namespace BramoInstaller::Qarv::Settings
