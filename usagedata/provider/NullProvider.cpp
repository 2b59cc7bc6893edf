#include "provider/NullProvider.h"

#include "util/DebugLog.h"
#include "util/Environment.h"

namespace BramoInstaller::Qarv {

bool NullProvider::flush(int64_t)
{
    debug_msg(1, "Flushing using the null provider, not metrics will be sent.");
    return false;
}

bool NullProvider::collect(const std::string&, const std::string&, const AttributeMap&)
{
    debug_msg(1, "Collecting using the null provider, not metrics will be sent.");
    return false;
}

void NullProvider::configure_network(const std::string&, const std::string&, bool)
{
    debug_msg(1, "Configuring network setting using null providier, this will have no effect.");
}

ProviderConfig NullProvider::get_config()
{
    ProviderConfig config;
    config.provider_type = kProviderTypeNull;
    config.endpoint_type = kEndpointTypeMetric;
    return config;
}

} // namespace BramoInstaller::Qarv
