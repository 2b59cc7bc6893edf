#pragma once

#include "collector/QarvCollector.h"

namespace BramoInstaller::Qarv {

/// Handed out while QARV_NULL_COLLECTOR is on: answers everything, changes nothing, sends nothing.
class NullCollectorImpl : public QarvCollector
{
public:
    bool collect(const std::string&, const AttributeMap&) override { return false; }
    bool flush(int64_t) override { return false; }
    void set_consent_state(CollectionLevel, CollectionState) override {}
    QarvConsentState get_consent_state() override
    {
        return {kCollectionLevelOptUnknown, kCollectionStateDisabled};
    }
    const std::string& product_name() const override { return name; }
    bool reset_cached_ids() override { return false; }
    CollectionLevel get_collection_level() override { return kCollectionLevelOptUnknown; }
    QarvPolicyPreview get_policy_preview() override;
    void set_network_config(const std::string&, const std::string&, bool) override {}
    std::string get_user_id() override { return {}; }
    std::shared_ptr<Provider> get_provider() override { return {}; }

private:
    std::string name;
};

} // namespace BramoInstaller::Qarv
