#pragma once

#include <qarv/qarv.h>

#include <cstdint>
#include <memory>
#include <string>

namespace BramoInstaller::Qarv {

class SocketManager;

/// How a metric provider sends: where, as which service, through which HTTP client, how often.
struct QARV_EXPORT ProviderConfig
{
    ProviderConfig();
    ProviderConfig(const ProviderConfig&);
    ProviderConfig(ProviderConfig&& other) noexcept;
    ProviderConfig& operator=(const ProviderConfig&);
    ProviderConfig& operator=(ProviderConfig&& other) noexcept;
    ~ProviderConfig();

    /// Service name of the document's resource and scope.
    std::string service_name;
    /// Sent as "X-Product-Id: ".
    std::string product_id;
    std::string proxy;
    std::string no_proxy;
    int32_t provider_type = 0;
    int32_t endpoint_type = 0;
    std::string endpoint_url;
    /// Period of the transaction thread.
    int64_t send_interval_ms = 3000;
    int64_t aux_interval_ms = 1000;
    /// Queue length at which a collect sends at once.
    int32_t max_queued_metrics = 1024;
    bool no_default_proxy = false;
    std::shared_ptr<SocketManager> socket_manager;

    /// Every field but product_id and socket_manager.
    bool operator==(const ProviderConfig& other) const;
    bool operator!=(const ProviderConfig& other) const { return !(*this == other); }
};

} // namespace BramoInstaller::Qarv
