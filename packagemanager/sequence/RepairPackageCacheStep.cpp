#include "packagemanager/sequence/RepairPackageCacheStep.h"

namespace BramoInstaller::PackageManager::Sequence {

void RepairPackageCacheStep::Rollback()
{
    // The copies written are the checked ones: keeping them leaves the cache no worse than before.
    LogNoSpecificRollback();
}

} // namespace BramoInstaller::PackageManager::Sequence
