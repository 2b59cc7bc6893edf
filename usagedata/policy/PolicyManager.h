#pragma once

#include "api/AttributeValue.h"
#include "policy/Policies.h"
#include "policy/PolicyState.h"
#include "util/Environment.h"

#include <memory>
#include <string>
#include <utility>

namespace BramoInstaller::Qarv {

/// The process-wide keeper of every registered product's policy, consent, user id, network settings and
/// metric provider.
class QARV_EXPORT PolicyManager
{
public:
    virtual ~PolicyManager();

    virtual Policy get_remote_policy(const std::string& url, const std::string& product,
                                     const std::string& jurisdiction) = 0;
    virtual Policy open_policy(const std::string& product) = 0;
    virtual Policy create_default_policy(const std::string& product) = 0;
    virtual void save_policy(const std::string& product, const Policy& policy) = 0;
    virtual Policies open_policies(const std::string& name) = 0;
    virtual void save_policies(const std::string& name, const Policies& policies) = 0;
    virtual bool set_policy(const std::string& product, const Policy& policy) = 0;
    virtual bool forget_policy(const std::string& product, bool remove_file) = 0;
    /// Created when missing; the reference stays valid until the product is forgotten.
    virtual PolicyState& get_policy_state(const std::string& product) = 0;
    /// The active policy after the selection (cache file, policy service, default).
    virtual Policy& get_policy(const std::string& product) = 0;
    virtual bool reset_cached_ids(const std::string& product) = 0;
    virtual void fill_attributes(int payload_type, const std::string& product, const AttributeMap& custom,
                                 AttributeMap& out) = 0;
    virtual std::string client_id_name(const std::string& product, IDTrackingMode mode) = 0;
    virtual std::string get_client_id(const std::string& product, IDTrackingMode mode) = 0;
    virtual bool forget_client_id(const std::string& product) = 0;
    virtual void set_policy_service_url(const std::string& url) = 0;
    virtual std::string get_policy_service_url() = 0;
    virtual void set_default_endpoint_url(const std::string& url) = 0;
    virtual std::string get_default_endpoint_url() = 0;
    virtual void set_default_lifetime(const Ticks& lifetime) = 0;
    virtual void set_default_jurisdiction(const std::string& jurisdiction) = 0;
    virtual void set_create_default_policy(int flag) = 0;
    virtual std::shared_ptr<Provider> get_provider(ProviderType type, const std::string& product) = 0;
    virtual void set_consent_state(const std::string& product, CollectionLevel level,
                                   CollectionState state) = 0;
    virtual std::pair<CollectionLevel, CollectionState> get_consent_state(const std::string& product) = 0;
    virtual bool download_policies(const std::string& url, const std::string& product_id,
                                   std::string& out) = 0;
    virtual bool upload_policies(const std::string& url, const std::string& product_id,
                                 const std::string& body) = 0;
    virtual void set_network_config(const std::string& product, const std::string& proxy,
                                    const std::string& no_proxy, int no_default_proxy) = 0;
};

/// The process-wide manager, created on first use and after release_policy_manger.
QARV_EXPORT std::shared_ptr<PolicyManager> get_policy_manger();
/// Drops the library's own reference; the manager goes when its last holder lets go.
QARV_EXPORT void release_policy_manger();

} // namespace BramoInstaller::Qarv
