#pragma once

#include "core/cachedb/RecordSet.h"

namespace BramoInstaller::DataModel {
class UnifiedPackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PackageManagerCommon {

namespace DB {
class CacheDatabase;
} // namespace DB

/// Whether a package is installed: the cache database's rows for it, and the flag that the database and
/// then the system checks set.
struct PackageInstallStatus
{
    DB::RecordSets records;
    bool installed = false;
};

/// Replaces the rows with the database's rows for the manifest's id, version and language; installed
/// when there is at least one.
void GetPackageInstallStatusFromDatabase(DB::CacheDatabase& database,
                                         const DataModel::UnifiedPackageManifest& manifest,
                                         PackageInstallStatus& status);

/// The detect condition, and for packages of type msi then Windows Installer, which has the last word.
void GetPackageInstallStatusFromSystem(const DataModel::UnifiedPackageManifest& manifest,
                                       MetaVariables::MetaVariablesManager& manager,
                                       PackageInstallStatus& status);

/// True or False set the flag; no condition or an evaluation error leave it (and log).
void GetPackageInstallStatusFromDetectCondition(const DataModel::UnifiedPackageManifest& manifest,
                                                MetaVariables::MetaVariablesManager& manager,
                                                PackageInstallStatus& status);

/// Installed exactly when Windows Installer knows the product code of the package's Windows Installer data.
void GetPackageInstallStatusFromMsi(const DataModel::UnifiedPackageManifest& manifest,
                                    PackageInstallStatus& status,
                                    MetaVariables::MetaVariablesManager& manager);

} // namespace BramoInstaller::PackageManagerCommon
