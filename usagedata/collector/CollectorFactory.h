#pragma once

#include "collector/QarvCollector.h"

#include <functional>

namespace BramoInstaller::Qarv {

using ConsentCallback = std::function<CollectionLevel(QarvCollector*, void*)>;

/// A new full collector for the product, owned by the caller. The strings must not be null.
QARV_EXPORT QarvCollector* get_collector(const char* product_name, const char* product_id,
                                         const QarvAttrib* attribs, uint32_t count, ConsentCallback callback,
                                         void* user_data, const char* policy_service_url);
/// A new collector that does nothing, owned by the caller.
QARV_EXPORT QarvCollector* get_null_collector();
/// Destroys *collector and nulls it; false when either pointer is null.
QARV_EXPORT bool release_collector(QarvCollector** collector);

} // namespace BramoInstaller::Qarv
