#pragma once

#include "core/statistics/QarvAttributes.h"

#include <memory>
#include <string>

namespace bramo::qarv {

/// One collector of the usage-data library together with the function table that made it, so that its
/// deleter can release it through the same library.
struct Collector
{
    QarvCollector* handle = nullptr;
    const QarvApi* api = nullptr;
};

namespace detail {

/// Forgets the collector's product in the registry of live collectors, then releases it in the library.
struct CollectorPtrDeleter
{
    void operator()(Collector* collector) const;
};

} // namespace detail

} // namespace bramo::qarv

namespace BramoInstaller::Core::Stat {

/// The live collector registered for the product name, or, unless lookupOnly, a new one registered with
/// the library through the function table; empty when there is none or the registration fails. The
/// registry of live collectors holds weak references only: a collector goes when its last owner drops it.
std::shared_ptr<bramo::qarv::Collector>
GetOrCreateCollector(const std::string& productName, bool lookupOnly, const std::string& productId,
                     const QarvAttributes& attributes, QarvOptCallback callback, void* userData,
                     const std::string& policyServiceUrl, const QarvApi* api);

} // namespace BramoInstaller::Core::Stat
