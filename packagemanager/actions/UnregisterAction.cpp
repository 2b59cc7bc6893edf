/*
 * Picks which ownership rows of the package to delete, testing the product case before the forced
 * one. RemoveAction calls it inside a transaction it has already opened and commits afterwards, so
 * an exception from a delete must leave this method uncaught.
 */
#include "packagemanager/actions/UnregisterAction.h"

#include "core/log/Log.h"
#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"
#include "packagemanager/DataManager.h"

namespace BramoInstaller::PackageManager {

void UnregisterAction::Execute()
{
    Core::LogInfo(QStringLiteral("Unregister the unified package."));
    PackageManagerCommon::DB::CacheDatabaseWriter writer(*database);
    if (data->IsProductPackage()) {
        writer.DeleteComponentOwners(data->GetProduct());
    } else if (data->IsForced()) {
        // One delete runs per status row, with the row's second element in place of the run's own
        // product.
        for (const PackageManagerCommon::DB::RecordSet& row : data->GetInstallStatus().rows) {
            writer.DeleteComponentOwner(data->GetComponent(), std::get<1>(row));
        }
    } else {
        writer.DeleteComponentOwner(data->GetComponent(), data->GetProduct());
    }
    Core::LogInfo(QStringLiteral("Unified package is unregistered."));
}

} // namespace BramoInstaller::PackageManager
