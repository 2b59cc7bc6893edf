#include "policy/PolicyManagerImpl.h"

#include "net/SocketManager.h"
#include "provider/Provider.h"
#include "util/DebugLog.h"
#include "util/FileChecks.h"
#include "util/MachineInfo.h"
#include "util/Network.h"
#include "util/PersistentId.h"
#include "util/Settings.h"
#include "util/Strings.h"

#include <nlohmann/json.hpp>

#include <mutex>

#include <unistd.h>

namespace BramoInstaller::Qarv {

namespace {

std::mutex managerMutex;
std::shared_ptr<PolicyManager> processManager;

using Getters = std::map<std::string, PolicyManagerImpl::AttributeGetter>;

Getters customMetricGetters()
{
    const auto text = [](auto read) {
        return [read](const PolicyState& s) {
            return AttributeValue(read(s));
        };
    };
    return {
        {"qarv_proto_version",
         {kCollectionPolicyGeneric, text([](const PolicyState&) { return qarv_version(); })}},
        {"personal_id",
         {kCollectionPolicyPersonal, text([](const PolicyState& s) { return s.personal_id; })}},
        {"client_id", {kCollectionPolicyAnonymous, text([](const PolicyState& s) { return s.client_id; })}},
        {"session_id", {kCollectionPolicyGeneric, text([](const PolicyState& s) { return s.product_name; })}},
        {"opt_level",
         {kCollectionPolicyGeneric, text([](const PolicyState& s) { return int32_t{s.collection_level}; })}},
        {"external_network", {kCollectionPolicyGeneric, text([](const PolicyState& s) {
                                  return int32_t{s.external_network ? 1 : 0};
                              })}},
        {"country_code", {kCollectionPolicyGeneric, text([](const PolicyState& s) {
                              return s.policy ? s.policy.country_code : std::string("unknown");
                          })}},
        {"os", {kCollectionPolicyGeneric, text([](const PolicyState&) { return os_name(); })}},
        {"cpu_mode", {kCollectionPolicyGeneric, text([](const PolicyState&) { return cpu_model(); })}},
    };
}

Getters productMetricGetters()
{
    Getters getters = customMetricGetters();
    getters["process_name"] = {kCollectionPolicyGeneric, [](const PolicyState&) {
                                   return executable_name();
                               }};
    return getters;
}

// The level of the user's consent that decides what a transaction may carry: the callback's answer. Only
// a consent kept in the policy as opted out (as the built-in default policy keeps it until the user's
// answer is stated) holds it back; a policy that records no level, or unknown, or opted in, leaves the
// answer as it is.
CollectionLevel effectiveLevel(CollectionLevel answered, CollectionLevel kept)
{
    const bool answerIsLevel = answered == kCollectionLevelOptIn || answered == kCollectionLevelOptOut ||
                               answered == kCollectionLevelOptUnknown;
    return kept == kCollectionLevelOptOut && answerIsLevel ? kCollectionLevelOptOut : answered;
}

bool allowanceFor(const Policy& policy, CollectionLevel level, CollectionPolicy& allowance)
{
    switch (level) {
    case kCollectionLevelOptIn:
        allowance = policy.opt_in;
        return true;
    case kCollectionLevelOptOut:
        allowance = policy.opt_out;
        return true;
    case kCollectionLevelOptUnknown:
        allowance = policy.opt_unknown;
        return true;
    default:
        return false;
    }
}

// A policy that only came from the built-in invalid one carries no consent of the user's.
bool holdsUserConsent(const Policy& policy)
{
    return !policy.product.empty();
}

} // namespace

PolicyManager::~PolicyManager() = default;

std::shared_ptr<PolicyManager> get_policy_manger()
{
    std::lock_guard<std::mutex> lock(managerMutex);
    if (!processManager)
        processManager = std::make_shared<PolicyManagerImpl>();
    return processManager;
}

void release_policy_manger()
{
    std::shared_ptr<PolicyManager> released;
    {
        std::lock_guard<std::mutex> lock(managerMutex);
        released.swap(processManager);
    }
}

PolicyManagerImpl::PolicyManagerImpl()
    : attributeGetters{productMetricGetters(), customMetricGetters()},
      policyServiceUrl(Settings::policy_service_url()), defaultEndpointUrl(Settings::metrics_endpoint_url()),
      socketManager(get_socket_manager())
{
}

PolicyManagerImpl::~PolicyManagerImpl() = default;

Policy PolicyManagerImpl::get_remote_policy(const std::string& url, const std::string& product,
                                            const std::string& jurisdiction)
{
    nlohmann::json input = {{"product", product}, {"qarv_proto_version", qarv_version()}};
    if (!jurisdiction.empty())
        input["jurisdiction"] = jurisdiction;
    const PolicyState& state = get_policy_state(product);
    TransactionConfig request;
    request.url = url;
    request.product_id = state.product_id;
    request.proxy = state.proxy;
    request.no_proxy = state.no_proxy;
    request.no_default_proxy = state.no_default_proxy;
    request.body =
        nlohmann::json{{"input", input}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.post = true;
    if (url.empty()) {
        debug_msg(1, "Policy Connection Error: no policy service is configured");
        return Policy::get_invalid();
    }
    if (!socketManager->request(request)) {
        debug_msg(1, "Policy Connection Error: " + request.error);
        return Policy::get_invalid();
    }
    debug_msg(2, "get_remote_policy:\n" + request.response + "\n");
    try {
        return Policy::from_json_string(request.response);
    } catch (const std::exception& error) {
        debug_msg(1, std::string("get_remote_policy: the answer is no policy: ") + error.what());
    }
    return Policy::get_invalid();
}

Policy PolicyManagerImpl::open_policy(const std::string& product)
{
    return Policy::open(get_persistent_path(product));
}

Policy PolicyManagerImpl::create_default_policy(const std::string& product)
{
    return Policy::create(product, defaultEndpointUrl, defaultEndpointType, defaultJurisdiction, "", "",
                          defaultLifetime);
}

void PolicyManagerImpl::save_policy(const std::string& product, const Policy& policy)
{
    policy.save(get_persistent_path(product));
}

Policies PolicyManagerImpl::open_policies(const std::string& name)
{
    return Policies::open(get_persistent_path(name));
}

void PolicyManagerImpl::save_policies(const std::string& name, const Policies& policies)
{
    policies.save(get_persistent_path(name));
}

bool PolicyManagerImpl::set_policy(const std::string& product, const Policy& policy)
{
    if (!policy)
        return false;
    PolicyState& state = states[product];
    state.product_name = product;
    save_policy(product, policy);
    state.policy = policy;
    state.user_id =
        get_persistent_id(client_id_name(product, policy.id_tracking_mode), policy.id_rotation_policy);
    debug_msg(1, "Active policy is now using user id : " + state.user_id);
    return true;
}

bool PolicyManagerImpl::forget_policy(const std::string& product, bool remove_file)
{
    if (product.empty())
        return false;
    bool result = false;
    if (remove_file) {
        try {
            const std::string path = get_persistent_path(product);
            result = !path.empty() && ::unlink(path.c_str()) == 0;
        } catch (const std::exception& error) {
            log_exception("forget_policy", &error);
        } catch (...) {
            log_exception("forget_policy", nullptr);
        }
    }
    if (states.erase(product) > 0)
        result = true;
    return result;
}

PolicyState& PolicyManagerImpl::get_policy_state(const std::string& product)
{
    const auto found = states.find(product);
    if (found != states.end())
        return found->second;
    PolicyState& state = states[product];
    state.product_name = product;
    state.external_network = network_status() == kNetworkStatusExternal;
    return state;
}

void PolicyManagerImpl::selectPolicy(PolicyState& state)
{
    if (state.policy)
        return;
    // The user's consent outlives the policy it was kept in: a refreshed policy takes it over.
    const bool hadConsent = holdsUserConsent(state.policy);
    const auto consent = std::make_pair(state.policy.consent_level, state.policy.collection_state);
    state.policy = open_policy(state.product_name);
    const bool cachedConsent = holdsUserConsent(state.policy);
    const auto cached = std::make_pair(state.policy.consent_level, state.policy.collection_state);
    if (state.policy) {
        debug_msg(2, "Using cached policy");
    } else {
        debug_msg(2, "Local policy is invalid. Attempting to download from the policy server: " +
                         policyServiceUrl);
        state.policy = get_remote_policy(policyServiceUrl, state.product_name, defaultJurisdiction);
        if (state.policy) {
            debug_msg(2, "Remote policy valid, ");
        } else {
            debug_msg(2, "Remote policy is invalid.");
            if (createDefaultPolicy) {
                debug_msg(2, "Creating a default policy.");
                state.policy = create_default_policy(state.product_name);
            } else {
                debug_msg(2, "Using an invalid policy (Collection will be disabled)");
                state.policy = Policy::get_invalid();
            }
        }
        if (hadConsent || cachedConsent) {
            state.policy.consent_level = hadConsent ? consent.first : cached.first;
            state.policy.collection_state = hadConsent ? consent.second : cached.second;
        }
    }
    if (state.policy) {
        debug_msg(2, "Setting updated policy...");
        set_policy(state.product_name, Policy(state.policy));
    }
}

Policy& PolicyManagerImpl::get_policy(const std::string& product)
{
    PolicyState& state = get_policy_state(product);
    selectPolicy(state);
    return state.policy;
}

bool PolicyManagerImpl::reset_cached_ids(const std::string& product)
{
    const auto found = states.find(product);
    if (found == states.end())
        return false;
    debug_msg(1, "Resetting cached IDs...");
    found->second.user_id =
        generate_new_persistent_id(client_id_name(product, found->second.policy.id_tracking_mode));
    return true;
}

void PolicyManagerImpl::fill_attributes(int payload_type, const std::string& product,
                                        const AttributeMap& custom, AttributeMap& out)
{
    PolicyState& state = get_policy_state(product);
    const Policy& policy = get_policy(product);
    state.client_id = get_client_id(product, policy.id_tracking_mode);
    const std::size_t index = payload_type == kPayloadTypeCustomMetric ? 1 : 0;
    CollectionPolicy allowance = kCollectionPolicyNothing;
    if (allowanceFor(policy, effectiveLevel(state.collection_level, policy.consent_level), allowance)) {
        for (const auto& [name, getter] : attributeGetters[index])
            if (getter.level <= allowance)
                out[name] = getter.value(state);
    }
    for (const auto& [name, value] : custom) {
        if (attributeGetters[0].count(name) || attributeGetters[1].count(name)) {
            debug_msg(1, "WARNING: Invalid custom field name '" + name +
                             "' is reserved, the custom value will be omitted from the transaction");
            continue;
        }
        out[name] = value;
    }
}

std::string PolicyManagerImpl::client_id_name(const std::string& product, IDTrackingMode mode)
{
    return mode != kIDTrackingModePerProduct ? "client_id" : product + "_client_id";
}

std::string PolicyManagerImpl::get_client_id(const std::string& product, IDTrackingMode mode)
{
    PolicyState& state = get_policy_state(product);
    if (state.user_id.empty())
        state.user_id = get_persistent_id(client_id_name(product, mode), kIDRotationPolicyNever);
    return state.user_id;
}

bool PolicyManagerImpl::forget_client_id(const std::string& product)
{
    IDTrackingMode mode = kIDTrackingModePerProduct;
    const auto found = states.find(product);
    if (found != states.end()) {
        found->second.user_id.clear();
        mode = found->second.policy.id_tracking_mode;
    }
    return forget_persistent_id(client_id_name(product, mode));
}

void PolicyManagerImpl::set_policy_service_url(const std::string& url)
{
    policyServiceUrl = url.empty() ? Settings::policy_service_url() : url;
}

std::string PolicyManagerImpl::get_policy_service_url()
{
    return policyServiceUrl;
}

void PolicyManagerImpl::set_default_endpoint_url(const std::string& url)
{
    defaultEndpointUrl = url;
}

std::string PolicyManagerImpl::get_default_endpoint_url()
{
    return defaultEndpointUrl;
}

void PolicyManagerImpl::set_default_lifetime(const Ticks& lifetime)
{
    defaultLifetime = lifetime;
}

void PolicyManagerImpl::set_default_jurisdiction(const std::string& jurisdiction)
{
    defaultJurisdiction = jurisdiction;
}

void PolicyManagerImpl::set_create_default_policy(int flag)
{
    createDefaultPolicy = flag;
}

std::shared_ptr<Provider> PolicyManagerImpl::get_provider(ProviderType type, const std::string& product)
{
    const auto found = states.find(product);
    if (found == states.end()) {
        debug_msg(1, "get_provider: Unknown product policy.");
        return create_null_provider();
    }
    PolicyState& state = found->second;
    selectPolicy(state);
    if (!state.policy) {
        debug_msg(1, "get_provider: Using null provider, since an active policy is required.");
        return create_null_provider();
    }
    if (state.provider) {
        debug_msg(1, "get_provider: using existing provider for product " + product);
        return state.provider;
    }
    ProviderConfig config;
    config.service_name = state.policy.product;
    config.product_id = state.product_id;
    config.proxy = state.proxy;
    config.no_proxy = state.no_proxy;
    config.provider_type = type;
    config.endpoint_type = state.policy.endpoint_type;
    config.endpoint_url = state.policy.endpoint_url;
    config.socket_manager = socketManager;
    state.provider = create_provider(config);
    debug_msg(1, "get_provider: created new provider for product " + product);
    return state.provider;
}

void PolicyManagerImpl::set_consent_state(const std::string& product, CollectionLevel level,
                                          CollectionState state)
{
    const auto found = states.find(product);
    if (found == states.end())
        return;
    found->second.policy.consent_level = level;
    found->second.policy.collection_state = state;
    save_policy(product, found->second.policy);
}

std::pair<CollectionLevel, CollectionState> PolicyManagerImpl::get_consent_state(const std::string& product)
{
    const auto found = states.find(product);
    if (found == states.end())
        return {kCollectionLevelOptUnknown, kCollectionStateNoAction};
    return {found->second.policy.consent_level, found->second.policy.collection_state};
}

bool PolicyManagerImpl::transfer(const std::string& url, const std::string& product_id,
                                 const std::string& body, bool post, std::string* out)
{
    TransactionConfig request;
    request.url = url;
    request.product_id = product_id;
    request.body = body;
    request.post = post;
    if (post)
        request.headers.push_back("Content-Type: application/json");
    if (!socketManager->request(request)) {
        debug_msg(1, "Policy Connection Error: " + request.error);
        return false;
    }
    if (out)
        *out = request.response;
    return true;
}

bool PolicyManagerImpl::download_policies(const std::string& url, const std::string& product_id,
                                          std::string& out)
{
    return transfer(url + "/policy-download", product_id, "", false, &out);
}

bool PolicyManagerImpl::upload_policies(const std::string& url, const std::string& product_id,
                                        const std::string& body)
{
    return transfer(url + "/policy-upload", product_id, body, true, nullptr);
}

void PolicyManagerImpl::set_network_config(const std::string& product, const std::string& proxy,
                                           const std::string& no_proxy, int no_default_proxy)
{
    PolicyState& state = get_policy_state(product);
    state.proxy = proxy;
    state.no_proxy = no_proxy;
    state.no_default_proxy = no_default_proxy != 0;
}

} // namespace BramoInstaller::Qarv
