// The C functions and their table. Each is a thin wrapper that checks its arguments and keeps every
// exception inside the library: callers see only results.
#include <qarv/qarv.h>

#include "api/AttributeConversion.h"
#include "collector/CollectorFactory.h"
#include "policy/PolicyManager.h"
#include "util/Environment.h"

#include <cstring>

using namespace BramoInstaller::Qarv;

static_assert(sizeof(CollectionLevel) == 4 && sizeof(CollectionState) == 4, "enumerations are 32-bit");
static_assert(sizeof(QarvAttrib) == 24 && alignof(QarvAttrib) == 8, "attribute records are 24 bytes");
static_assert(sizeof(QarvConsentState) == 8, "consent states are 8 bytes");

namespace {

template <typename Result, typename Body> Result guarded(Result failure, Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

extern "C" {

bool qarv_collect(QarvCollector* collector, const char* metric_name, const QarvAttrib* attribs,
                  uint32_t count)
{
    if (!collector || !metric_name || (count > 0 && !attribs))
        return false;
    return guarded(false, [&] { return collector->collect(metric_name, gather_attribs(attribs, count)); });
}

bool qarv_flush(QarvCollector* collector, int64_t wait_limit_us)
{
    if (!collector)
        return false;
    return guarded(false, [&] { return collector->flush(wait_limit_us); });
}

bool qarv_set_consent_state(QarvCollector* collector, const QarvConsentState* state)
{
    if (!collector || !state)
        return false;
    return guarded(false, [&] {
        collector->set_consent_state(state->level, state->state);
        return true;
    });
}

bool qarv_get_consent_state(QarvCollector* collector, QarvConsentState* state)
{
    if (!collector || !state)
        return false;
    return guarded(false, [&] {
        *state = collector->get_consent_state();
        return true;
    });
}

const char* qarv_product_name(QarvCollector* collector)
{
    if (!collector)
        return nullptr;
    return guarded<const char*>(nullptr, [&] { return collector->product_name().c_str(); });
}

bool qarv_reset_cached_ids(QarvCollector* collector)
{
    if (!collector)
        return false;
    return guarded(false, [&] { return collector->reset_cached_ids(); });
}

CollectionLevel qarv_get_collection_level(QarvCollector* collector)
{
    if (!collector)
        return kCollectionLevelOptUnknown;
    return guarded(kCollectionLevelOptUnknown, [&] { return collector->get_collection_level(); });
}

bool qarv_get_policy_preview(QarvCollector* collector, QarvPolicyPreview* preview)
{
    if (!collector || !preview)
        return false;
    return guarded(false, [&] {
        *preview = collector->get_policy_preview();
        return true;
    });
}

bool qarv_forget_policy(const char* product_name)
{
    if (!product_name)
        return false;
    return guarded(false, [&] { return get_policy_manger()->forget_policy(product_name, true); });
}

bool qarv_register_product(QarvCollector** collector, const char* product_name, const char* product_id,
                           const QarvAttrib* attribs, uint32_t count, QarvOptCallback callback,
                           void* user_data, const char* policy_service_url)
{
    if (!collector || !product_name || !product_id || !policy_service_url || (count > 0 && !attribs))
        return false;
    return guarded(false, [&] {
        if (get_null_collector_enabled()) {
            *collector = get_null_collector();
            return true;
        }
        ConsentCallback consent;
        if (callback)
            consent = callback;
        *collector = get_collector(product_name, product_id, attribs, count, std::move(consent), user_data,
                                   policy_service_url);
        return true;
    });
}

bool qarv_release(QarvCollector** collector)
{
    return guarded(false, [&] { return release_collector(collector); });
}

bool qarv_set_network_config(QarvCollector* collector, const char* proxy, const char* no_proxy,
                             int32_t no_default_proxy)
{
    if (!collector)
        return false;
    return guarded(false, [&] {
        collector->set_network_config(orEmpty(proxy), orEmpty(no_proxy), no_default_proxy != 0);
        return true;
    });
}

const QarvApi* qarv_get_api(void)
{
    static const QarvApi table = {
        qarv_collect,
        qarv_flush,
        qarv_set_consent_state,
        qarv_get_consent_state,
        qarv_product_name,
        qarv_reset_cached_ids,
        qarv_get_collection_level,
        qarv_get_policy_preview,
        qarv_forget_policy,
        qarv_register_product,
        qarv_release,
        qarv_set_network_config,
    };
    return &table;
}

} // extern "C"
