#pragma once

#include "api/AttributeValue.h"

#include <qarv/qarv.h>

#include <memory>
#include <string>

namespace BramoInstaller::Qarv {
class Provider;
}

/// The per-product handle through which a program reports usage metrics. C callers see it as the opaque
/// type of qarv.h; the library's C functions are thin wrappers over these operations.
struct QARV_EXPORT QarvCollector
{
    QarvCollector() = default;
    // A collector is bound to its product; copies take nothing along.
    QarvCollector(const QarvCollector&) {}
    QarvCollector& operator=(const QarvCollector&) { return *this; }
    virtual ~QarvCollector();

    virtual bool collect(const std::string& metric_name,
                         const BramoInstaller::Qarv::AttributeMap& attribs) = 0;
    virtual bool flush(int64_t wait_limit_us) = 0;
    virtual void set_consent_state(CollectionLevel level, CollectionState state) = 0;
    virtual QarvConsentState get_consent_state() = 0;
    virtual const std::string& product_name() const = 0;
    virtual bool reset_cached_ids() = 0;
    virtual CollectionLevel get_collection_level() = 0;
    virtual QarvPolicyPreview get_policy_preview() = 0;
    virtual void set_network_config(const std::string& proxy, const std::string& no_proxy,
                                    bool no_default_proxy) = 0;
    virtual std::string get_user_id() = 0;
    virtual std::shared_ptr<BramoInstaller::Qarv::Provider> get_provider() = 0;
};
