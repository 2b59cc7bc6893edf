#pragma once

#include "api/AttributeValue.h"
#include "provider/ProviderConfig.h"

#include <memory>
#include <string>

namespace BramoInstaller::Qarv {

/// Takes the metrics that collectors let through and delivers them to the policy's endpoint.
class QARV_EXPORT Provider
{
public:
    virtual ~Provider();
    /// Wakes the sender; waits up to wait_limit_us microseconds for its cycle to end when above 0.
    virtual bool flush(int64_t wait_limit_us) = 0;
    /// Queues one metric; never waits for the network.
    virtual bool collect(const std::string& metric_name, const std::string& product_id,
                         const AttributeMap& attribs) = 0;
    virtual void configure_network(const std::string& proxy, const std::string& no_proxy,
                                   bool no_default_proxy) = 0;
    virtual ProviderConfig get_config() = 0;
};

/// A sending provider for provider types 1 to 3 with a metric endpoint; an empty reference for those types
/// with any other endpoint; a null provider for every other type.
QARV_EXPORT std::shared_ptr<Provider> create_provider(const ProviderConfig& config);
QARV_EXPORT std::shared_ptr<Provider> create_null_provider();

} // namespace BramoInstaller::Qarv
