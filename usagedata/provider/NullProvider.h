#pragma once

#include "provider/Provider.h"

namespace BramoInstaller::Qarv {

/// Stands in wherever nothing may be sent; it only writes debug messages.
class NullProvider : public Provider
{
public:
    bool flush(int64_t wait_limit_us) override;
    bool collect(const std::string& metric_name, const std::string& product_id,
                 const AttributeMap& attribs) override;
    void configure_network(const std::string& proxy, const std::string& no_proxy,
                           bool no_default_proxy) override;
    ProviderConfig get_config() override;
};

} // namespace BramoInstaller::Qarv
