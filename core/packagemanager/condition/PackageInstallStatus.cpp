#include "core/packagemanager/condition/PackageInstallStatus.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MsiDatabaseSearcher.h"
#include "core/packagemanager/condition/DetectConditionHandler.h"
#include "core/version/VersionRange.h"

namespace BramoInstaller::PackageManagerCommon {

void GetPackageInstallStatusFromDatabase(DB::CacheDatabase& database,
                                         const DataModel::UnifiedPackageManifest& manifest,
                                         PackageInstallStatus& status)
{
    DB::ComponentState state;
    DB::GetComponentState(database, manifest.GetId(), manifest.GetVersion().ToString(),
                          manifest.GetLanguage(), state);
    status.records = state.records;
    status.installed = !state.records.isEmpty();
}

void GetPackageInstallStatusFromSystem(const DataModel::UnifiedPackageManifest& manifest,
                                       MetaVariables::MetaVariablesManager& manager,
                                       PackageInstallStatus& status)
{
    GetPackageInstallStatusFromDetectCondition(manifest, manager, status);
    if (manifest.GetType() == DataModel::ManifestType::Msi) {
        GetPackageInstallStatusFromMsi(manifest, status, manager);
    }
}

void GetPackageInstallStatusFromDetectCondition(const DataModel::UnifiedPackageManifest& manifest,
                                                MetaVariables::MetaVariablesManager& manager,
                                                PackageInstallStatus& status)
{
    DetectConditionHandler handler(manager, manifest.GetDetectionCondition());
    switch (handler.Evaluate()) {
    case ConditionResult::True:
        status.installed = true;
        break;
    case ConditionResult::False:
        status.installed = false;
        break;
    case ConditionResult::NoCondition:
        Core::LogInfo(QStringLiteral("<GetPackageInstallStatusFromDetectCondition> There is no condition to "
                                     "evaluate for the package %1")
                          .arg(manifest.GetId()));
        break;
    case ConditionResult::Error:
        Core::LogError(
            QStringLiteral("<GetPackageInstallStatusFromDetectCondition> Evaluation of condition for "
                           "the package %1 failed")
                .arg(manifest.GetId()));
        break;
    }
}

void GetPackageInstallStatusFromMsi(const DataModel::UnifiedPackageManifest& manifest,
                                    PackageInstallStatus& status,
                                    MetaVariables::MetaVariablesManager& manager)
{
    status.installed = false;
    const QString productCode = manifest.GetMsiInfo().GetProductCode();
    if (productCode.isEmpty()) {
        // Without a product code the searcher would fall through to an (empty) upgrade-code search.
        return;
    }
    const Core::VersionRange anyVersion(Core::Version(), Core::VersionRange::MaximalVersion(), true, true);
    const MetaVariables::MsiDatabaseSearcher searcher(&manager, {}, productCode, QString(), {}, QString(),
                                                      anyVersion);
    status.installed = !searcher.FindProducts(false).isEmpty();
}

} // namespace BramoInstaller::PackageManagerCommon
