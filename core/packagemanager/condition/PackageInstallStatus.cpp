#include "core/packagemanager/condition/PackageInstallStatus.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/log/Log.h"
#include "core/manifest/DetectionCondition.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/MsiInfo.h"
#include "core/metavariables/MsiDatabaseSearcher.h"
#include "core/packagemanager/condition/DetectConditionHandler.h"
#include "core/version/VersionRange.h"

namespace BramoInstaller::PackageManagerCommon {

void GetPackageInstallStatusFromDatabase(DB::CacheDatabase& database, const DataModel::Manifest& manifest,
                                         PackageInstallStatus& status)
{
    DB::ComponentState state;
    DB::GetComponentState(database, manifest.GetId(), manifest.GetVersion().ToString(),
                          manifest.GetLanguage(), state);
    status.records = state.records;
    status.installed = !state.records.isEmpty();
}

void GetPackageInstallStatusFromSystem(const PackageDetection& package,
                                       MetaVariables::MetaVariablesManager& manager,
                                       PackageInstallStatus& status)
{
    GetPackageInstallStatusFromDetectCondition(package, manager, status);
    if (package.manifest.GetType() == DataModel::ManifestType::Msi) {
        GetPackageInstallStatusFromMsi(package, status, manager);
    }
}

void GetPackageInstallStatusFromDetectCondition(const PackageDetection& package,
                                                MetaVariables::MetaVariablesManager& manager,
                                                PackageInstallStatus& status)
{
    DetectConditionHandler handler(manager, package.detectCondition);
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
                          .arg(package.manifest.GetId()));
        break;
    case ConditionResult::Error:
        Core::LogError(
            QStringLiteral("<GetPackageInstallStatusFromDetectCondition> Evaluation of condition for "
                           "the package %1 failed")
                .arg(package.manifest.GetId()));
        break;
    }
}

void GetPackageInstallStatusFromMsi(const PackageDetection& package, PackageInstallStatus& status,
                                    MetaVariables::MetaVariablesManager& manager)
{
    status.installed = false;
    const QString productCode = package.msiInfo.GetProductCode();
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
