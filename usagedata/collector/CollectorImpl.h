#pragma once

#include "collector/CollectorFactory.h"
#include "collector/QarvCollector.h"

namespace BramoInstaller::Qarv {

class PolicyManager;

/// The real collector: binds a product, its registration attributes and the program's consent callback to
/// the process-wide policy manager. Every metric passes two consent gates before it is queued: the stored
/// consent state must not be disabled, and the callback must answer "opted in" at that very moment.
class CollectorImpl : public QarvCollector
{
public:
    CollectorImpl(const std::string& product_name, const std::string& product_id, AttributeMap attribs,
                  ConsentCallback callback, void* user_data, const std::string& policy_service_url);
    ~CollectorImpl() override;
    CollectorImpl(const CollectorImpl&) = delete;
    CollectorImpl& operator=(const CollectorImpl&) = delete;

    bool collect(const std::string& metric_name, const AttributeMap& attribs) override;
    bool flush(int64_t wait_limit_us) override;
    void set_consent_state(CollectionLevel level, CollectionState state) override;
    QarvConsentState get_consent_state() override;
    const std::string& product_name() const override { return product; }
    bool reset_cached_ids() override;
    CollectionLevel get_collection_level() override;
    QarvPolicyPreview get_policy_preview() override;
    void set_network_config(const std::string& proxy, const std::string& no_proxy,
                            bool no_default_proxy) override;
    std::string get_user_id() override;
    std::shared_ptr<Provider> get_provider() override;

private:
    bool collect_metric(PayloadType payload_type, const std::string& metric_name,
                        const AttributeMap& attribs);

    std::string product;
    AttributeMap attributes;
    ConsentCallback callback;
    void* userData;
    std::shared_ptr<PolicyManager> policyManager;
};

} // namespace BramoInstaller::Qarv
