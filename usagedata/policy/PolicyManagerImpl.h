#pragma once

#include "policy/PolicyManager.h"

#include <array>
#include <functional>
#include <map>

namespace BramoInstaller::Qarv {

class SocketManager;

/// The policy manager. It takes no lock: the C API's callers use it from one thread, and the providers'
/// transaction threads never call into it.
class PolicyManagerImpl : public PolicyManager
{
public:
    PolicyManagerImpl();
    ~PolicyManagerImpl() override;

    Policy get_remote_policy(const std::string& url, const std::string& product,
                             const std::string& jurisdiction) override;
    Policy open_policy(const std::string& product) override;
    Policy create_default_policy(const std::string& product) override;
    void save_policy(const std::string& product, const Policy& policy) override;
    Policies open_policies(const std::string& name) override;
    void save_policies(const std::string& name, const Policies& policies) override;
    bool set_policy(const std::string& product, const Policy& policy) override;
    bool forget_policy(const std::string& product, bool remove_file) override;
    PolicyState& get_policy_state(const std::string& product) override;
    Policy& get_policy(const std::string& product) override;
    bool reset_cached_ids(const std::string& product) override;
    void fill_attributes(int payload_type, const std::string& product, const AttributeMap& custom,
                         AttributeMap& out) override;
    std::string client_id_name(const std::string& product, IDTrackingMode mode) override;
    std::string get_client_id(const std::string& product, IDTrackingMode mode) override;
    bool forget_client_id(const std::string& product) override;
    void set_policy_service_url(const std::string& url) override;
    std::string get_policy_service_url() override;
    void set_default_endpoint_url(const std::string& url) override;
    std::string get_default_endpoint_url() override;
    void set_default_lifetime(const Ticks& lifetime) override;
    void set_default_jurisdiction(const std::string& jurisdiction) override;
    void set_create_default_policy(int flag) override;
    std::shared_ptr<Provider> get_provider(ProviderType type, const std::string& product) override;
    void set_consent_state(const std::string& product, CollectionLevel level, CollectionState state) override;
    std::pair<CollectionLevel, CollectionState> get_consent_state(const std::string& product) override;
    bool download_policies(const std::string& url, const std::string& product_id, std::string& out) override;
    bool upload_policies(const std::string& url, const std::string& product_id,
                         const std::string& body) override;
    void set_network_config(const std::string& product, const std::string& proxy, const std::string& no_proxy,
                            int no_default_proxy) override;

    struct AttributeGetter
    {
        CollectionPolicy level;
        std::function<AttributeValue(const PolicyState&)> value;
    };

private:
    void selectPolicy(PolicyState& state);
    bool transfer(const std::string& url, const std::string& product_id, const std::string& body, bool post,
                  std::string* out);

    std::array<std::map<std::string, AttributeGetter>, 2> attributeGetters;
    std::string defaultJurisdiction = "any";
    std::string policyServiceUrl;
    std::string defaultEndpointUrl;
    EndpointType defaultEndpointType = kEndpointTypeMetric;
    Ticks defaultLifetime = Ticks(900000000000LL);
    int createDefaultPolicy = 1;
    std::shared_ptr<SocketManager> socketManager;
    std::map<std::string, PolicyState> states;
};

} // namespace BramoInstaller::Qarv
