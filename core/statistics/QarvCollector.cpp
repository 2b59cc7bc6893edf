#include "core/statistics/QarvCollector.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Registry
{
    std::mutex mutex;
    std::unordered_map<std::string, std::weak_ptr<bramo::qarv::Collector>> collectors;
};

Registry& LiveCollectors()
{
    static Registry registry;
    return registry;
}

void ForgetInRegistry(const char* name)
{
    Registry& registry = LiveCollectors();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (name != nullptr) {
        registry.collectors.erase(name);
    }
    // A library may report another name than the one registered (its null collector has none): every
    // entry whose collector is gone goes too, this one's included, so nothing stale stays behind.
    for (auto entry = registry.collectors.begin(); entry != registry.collectors.end();) {
        entry = entry->second.expired() ? registry.collectors.erase(entry) : std::next(entry);
    }
}

} // namespace

namespace bramo::qarv::detail {

void CollectorPtrDeleter::operator()(Collector* collector) const
{
    if (collector == nullptr) {
        return;
    }
    if (collector->api != nullptr && collector->handle != nullptr) {
        const char* name = collector->api->qarv_product_name(collector->handle);
        ForgetInRegistry(name);
        collector->api->qarv_release(&collector->handle);
    }
    delete collector;
}

} // namespace bramo::qarv::detail

namespace BramoInstaller::Core::Stat {

std::shared_ptr<bramo::qarv::Collector>
GetOrCreateCollector(const std::string& productName, bool lookupOnly, const std::string& productId,
                     const QarvAttributes& attributes, QarvOptCallback callback, void* userData,
                     const std::string& policyServiceUrl, const QarvApi* api)
{
    Registry& registry = LiveCollectors();
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto found = registry.collectors.find(productName);
        if (found != registry.collectors.end()) {
            if (std::shared_ptr<bramo::qarv::Collector> live = found->second.lock()) {
                return live;
            }
        }
    }
    if (lookupOnly || api == nullptr) {
        return {};
    }
    const QarvAttribArray records(attributes);
    QarvCollector* handle = nullptr;
    if (!api->qarv_register_product(&handle, productName.c_str(), productId.c_str(), records.Data(),
                                    records.Count(), callback, userData, policyServiceUrl.c_str()) ||
        handle == nullptr) {
        return {};
    }
    std::shared_ptr<bramo::qarv::Collector> collector(new bramo::qarv::Collector{handle, api},
                                                      bramo::qarv::detail::CollectorPtrDeleter());
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.collectors[productName] = collector;
    return collector;
}

} // namespace BramoInstaller::Core::Stat
