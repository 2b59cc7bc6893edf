#include "collector/CollectorFactory.h"

#include "collector/NullCollectorImpl.h"

namespace BramoInstaller::Qarv {

QarvCollector* get_collector(const char*, const char*, const QarvAttrib*, uint32_t, ConsentCallback, void*,
                             const char*)
{
    // The full collector needs the policy manager; until it exists every product gets the null one.
    return get_null_collector();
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
