#include "collector/CollectorImpl.h"

#include "policy/PolicyManager.h"
#include "provider/Provider.h"
#include "util/DebugLog.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

namespace BramoInstaller::Qarv {

namespace {

constexpr const char* kStartMetric = "start";
constexpr const char* kEndMetric = "end";

// One consent array for the whole process, rebuilt by every preview.
std::mutex previewMutex;
std::vector<const char*> previewConsents;

} // namespace

CollectorImpl::CollectorImpl(const std::string& product_name, const std::string& product_id,
                             AttributeMap attribs, ConsentCallback callback, void* user_data,
                             const std::string& policy_service_url)
    : product(product_name), attributes(std::move(attribs)), callback(std::move(callback)),
      userData(user_data), policyManager(get_policy_manger())
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    policyManager->set_policy_service_url(policy_service_url);
    policyManager->get_policy_state(product).product_id = product_id;
    policyManager->get_policy(product);
    collect_metric(kPayloadTypeProductMetric, kStartMetric, attributes);
}

CollectorImpl::~CollectorImpl()
{
    try {
        collect_metric(kPayloadTypeProductMetric, kEndMetric, attributes);
        if (const auto provider = get_provider())
            provider->flush(500);
    } catch (...) {
        debug_msg(1, "Unhandled exception while releasing the collector of " + product);
    }
}

bool CollectorImpl::collect(const std::string& metric_name, const AttributeMap& attribs)
{
    return collect_metric(kPayloadTypeCustomMetric, metric_name, attribs);
}

bool CollectorImpl::collect_metric(PayloadType payload_type, const std::string& metric_name,
                                   const AttributeMap& attribs)
{
    AttributeMap merged = attributes;
    merged.insert(attribs.begin(), attribs.end());
    if (policyManager->get_consent_state(product).second == kCollectionStateDisabled)
        return false;
    const CollectionLevel level = get_collection_level();
    policyManager->get_policy_state(product).collection_level = level;
    if (level != kCollectionLevelOptIn)
        return false;
    AttributeMap transaction;
    policyManager->fill_attributes(payload_type, product, merged, transaction);
    if (transaction.empty()) {
        debug_msg(1, "WARNING: Not sending empty payload for metric: " + metric_name);
        return true;
    }
    debug_msg(1, "Collecting: " + metric_name);
    const auto provider = get_provider();
    if (!provider)
        return false;
    return provider->collect(metric_name, policyManager->get_policy_state(product).product_id, transaction);
}

bool CollectorImpl::flush(int64_t wait_limit_us)
{
    if (policyManager->get_consent_state(product).second == kCollectionStateDisabled)
        return false;
    const auto provider = get_provider();
    return provider ? provider->flush(wait_limit_us) : false;
}

void CollectorImpl::set_consent_state(CollectionLevel level, CollectionState state)
{
    policyManager->set_consent_state(product, level, state);
}

QarvConsentState CollectorImpl::get_consent_state()
{
    const auto [level, state] = policyManager->get_consent_state(product);
    return {level, state};
}

bool CollectorImpl::reset_cached_ids()
{
    return policyManager->reset_cached_ids(product);
}

CollectionLevel CollectorImpl::get_collection_level()
{
    if (!callback)
        return kCollectionLevelOptUnknown;
    try {
        return callback(this, userData);
    } catch (...) {
        debug_msg(1, "Unhandled exception in QarvOptCallback collection is disabled.");
        set_consent_state(kCollectionLevelOptUnknown, kCollectionStateDisabled);
        return kCollectionLevelOptUnknown;
    }
}

QarvPolicyPreview CollectorImpl::get_policy_preview()
{
    const Policy& policy = policyManager->get_policy(product);
    std::lock_guard<std::mutex> lock(previewMutex);
    previewConsents.clear();
    for (const std::string& consent : policy.consents)
        previewConsents.push_back(consent.c_str());
    return {policy.product.c_str(),      policy.jurisdiction.c_str(),
            policy.country_code.c_str(), policy.privacy_text.c_str(),
            previewConsents.data(),      static_cast<uint32_t>(previewConsents.size()),
            policy.consent_level};
}

void CollectorImpl::set_network_config(const std::string& proxy, const std::string& no_proxy,
                                       bool no_default_proxy)
{
    policyManager->set_network_config(product, proxy, no_proxy, no_default_proxy ? 1 : 0);
    if (const auto provider = get_provider())
        provider->configure_network(proxy, no_proxy, no_default_proxy);
}

std::string CollectorImpl::get_user_id()
{
    return policyManager->get_policy_state(product).user_id;
}

std::shared_ptr<Provider> CollectorImpl::get_provider()
{
    return policyManager->get_provider(get_provider_type(), product);
}

} // namespace BramoInstaller::Qarv
