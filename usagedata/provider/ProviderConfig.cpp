#include "provider/ProviderConfig.h"

#include "net/SocketManager.h"

#include <tuple>

namespace BramoInstaller::Qarv {

ProviderConfig::ProviderConfig() = default;
ProviderConfig::ProviderConfig(const ProviderConfig&) = default;
ProviderConfig& ProviderConfig::operator=(const ProviderConfig&) = default;
ProviderConfig::~ProviderConfig() = default;

ProviderConfig::ProviderConfig(ProviderConfig&& other) noexcept
{
    *this = std::move(other);
}

ProviderConfig& ProviderConfig::operator=(ProviderConfig&& other) noexcept
{
    if (this == &other)
        return *this;
    // A moved-from configuration is left with empty strings, not in an unspecified state.
    for (auto [to, from] : {std::pair{&service_name, &other.service_name},
                            {&product_id, &other.product_id},
                            {&proxy, &other.proxy},
                            {&no_proxy, &other.no_proxy},
                            {&endpoint_url, &other.endpoint_url}}) {
        *to = std::move(*from);
        from->clear();
    }
    provider_type = other.provider_type;
    endpoint_type = other.endpoint_type;
    send_interval_ms = other.send_interval_ms;
    aux_interval_ms = other.aux_interval_ms;
    max_queued_metrics = other.max_queued_metrics;
    no_default_proxy = other.no_default_proxy;
    socket_manager = std::move(other.socket_manager);
    return *this;
}

bool ProviderConfig::operator==(const ProviderConfig& other) const
{
    const auto fields = [](const ProviderConfig& c) {
        return std::tie(c.service_name, c.proxy, c.no_proxy, c.provider_type, c.endpoint_type, c.endpoint_url,
                        c.send_interval_ms, c.aux_interval_ms, c.max_queued_metrics, c.no_default_proxy);
    };
    return fields(*this) == fields(other);
}

} // namespace BramoInstaller::Qarv
