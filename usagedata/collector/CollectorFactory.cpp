#include "collector/CollectorFactory.h"

#include "api/AttributeConversion.h"
#include "collector/CollectorImpl.h"
#include "collector/NullCollectorImpl.h"

namespace BramoInstaller::Qarv {

QarvCollector* get_collector(const char* product_name, const char* product_id, const QarvAttrib* attribs,
                             uint32_t count, ConsentCallback callback, void* user_data,
                             const char* policy_service_url)
{
    return new CollectorImpl(product_name, product_id, gather_attribs(attribs, count), std::move(callback),
                             user_data, policy_service_url);
}

QarvCollector* get_null_collector()
{
    return new NullCollectorImpl;
}

bool release_collector(QarvCollector** collector)
{
    if (!collector || !*collector)
        return false;
    delete *collector;
    *collector = nullptr;
    return true;
}

} // namespace BramoInstaller::Qarv
