#include "packagemanager/actions/RegisterAction.h"

#include "core/cachedb/InstallDir.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"
#include "packagemanager/DataManager.h"

namespace BramoInstaller::PackageManager {

void RegisterAction::Execute()
{
    Core::LogInfo(QStringLiteral("Registering installed unified package."));
    const PackageManagerCommon::DB::InstallDir installDir(data->GetInstallDirId(), data->GetInstallDir(), 0);
    PackageManagerCommon::DB::CacheDatabaseWriter writer(*database);
    const auto manifest = data->GetUnifiedPackageManifest();
    if (manifest && manifest->GetType() == DataModel::ManifestType::Product) {
        writer.PutComponentOwnerWithoutProduct(data->GetProduct(), installDir, data->GetPackage());
    } else {
        writer.PutComponentOwner(data->GetComponent(), data->GetProduct(), installDir, data->GetPackage());
    }
    Core::LogInfo(QStringLiteral("Unified package is registered."));
}

} // namespace BramoInstaller::PackageManager
