#include "tests/support/QarvSandbox.h"

#include "util/DebugLog.h"
#include "util/TimePoint.h"

namespace BramoInstaller::TestSupport {

std::vector<std::string> AttributeNames(const Qarv::AttributeMap& attribs)
{
    std::vector<std::string> names;
    for (const auto& entry : attribs)
        names.push_back(entry.first);
    return names;
}

QarvSandbox::QarvSandbox(int debugLevel)
{
    environment.Set("XDG_DATA_HOME", folder.Path("data"));
    environment.Set("BRAMO_SYSTEM_ROOT", folder.Path("root"));
    for (const char* address :
         {"QARV_POLICY_SERVICE_URL", "QARV_METRICS_ENDPOINT_URL", "QARV_CORPORATE_DOMAIN",
          "QARV_INTERNAL_HTTP_PROXY", "QARV_INTERNAL_HTTPS_PROXY"})
        environment.Set(address, "");
    for (const char* proxy :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        environment.Unset(proxy);
    for (const char* switchName : {"QARV_NULL_COLLECTOR", "QARV_NULL_SOCKET", "QARV_COLLECTOR"})
        environment.Unset(switchName);
    environment.Set("QARV_DEBUG", std::to_string(debugLevel));
    Qarv::set_log_stream(&log);
}

QarvSandbox::~QarvSandbox()
{
    Qarv::set_log_stream(nullptr);
    Qarv::set_clock_for_testing({});
}

std::string QarvSandbox::LibraryFolder() const
{
    return folder.Path("data/bramo/qarv");
}

std::string QarvSandbox::Path(const std::string& relative) const
{
    return folder.Path(relative);
}

} // namespace BramoInstaller::TestSupport
