/*
 * Deletes the package's folder in the download cache unless another installation still refers to
 * that cache. Execute first asks the installer's instances, then a default instance built from the
 * manifest's locations, each through FindDownloadCacheReference, which reports by setting the
 * shared member. Only if shared is still false does the removal start: the package's folder goes
 * first, then the cache folder itself if that leaves it empty. Problems with the removal itself
 * are logged as warnings and not thrown.
 */
#include "packagemanager/sequence/RemoveDownloadCacheStep.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/instances/LocationInstances.h"
#include "core/instances/PackageManagerInstance.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/Role.h"
#include "core/utils/PathUtils.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/sequence/PackageCacheFolders.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManager::Sequence {

namespace {

// Picks the per-machine value for an administrator and the per-user value otherwise, so the search
// looks at the cache and database of the role the run has.
QString ForRole(const DataModel::RoleDependentData<QString>& value)
{
    return Platform::Role::IsAdministrator() ? value.GetPerMachine() : value.GetPerUser();
}

} // namespace

RemoveDownloadCacheStep::RemoveDownloadCacheStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void RemoveDownloadCacheStep::Execute()
{
    // Kept in a member because FindDownloadCacheReference compares the recorded paths with it.
    downloadCache = data->GetPackage().GetDownloadCachePath();
    if (downloadCache.isEmpty()) {
        Core::LogInfo(QStringLiteral("Download cache path is not specified. Nothing to remove."));
        return;
    }
    const QString installerCache =
        data->GetGlobalVariables()->GetValue(QStringLiteral("InstallerCacheRootPath"), true).toString();
    Core::LogDebug(QStringLiteral("originInstallerCachePath = '%1'").arg(installerCache));

    // Has to be reset before the search: FindDownloadCacheReference only ever sets it to true, so
    // a leftover value would block the removal.
    shared = false;
    // Without an installer cache there are no other instances to ask, only this one.
    std::unique_ptr<Core::Utils::LocationInstances> instances;
    if (!installerCache.isEmpty()) {
        instances = std::make_unique<Core::Utils::LocationInstances>(QDir(installerCache));
        if (const auto manager = data->GetPackageManagerManifest()) {
            const auto variables = data->GetPackageVariables();
            instances->InitPackageManagerInstances(
                QDir(
                    variables->ResolveAllNamesUnchecked(ForRole(manager->GetUnifiedPackagesCacheLocation()))),
                QFileInfo(variables->ResolveAllNamesUnchecked(ForRole(manager->GetDatabaseLocation()))));
        }
        // The default instance is passed over here and handled once below, where it is also
        // reached when there is no installer cache.
        instances->ForEachInstance([this](Core::Utils::BaseInstance* instance) {
            if (!instance->IsDefaultInstance()) {
                FindDownloadCacheReference(instance);
            }
        });
    }
    Core::Utils::PackageManagerInstance defaultInstance{QString()};
    if (const auto manager = data->GetPackageManagerManifest()) {
        const auto variables = data->GetPackageVariables();
        defaultInstance.SetInstanceCacheFolder(
            QDir(variables->ResolveAllNamesUnchecked(ForRole(manager->GetUnifiedPackagesCacheLocation()))));
        defaultInstance.SetCacheDatabaseFile(
            QFileInfo(variables->ResolveAllNamesUnchecked(ForRole(manager->GetDatabaseLocation()))));
    }
    FindDownloadCacheReference(&defaultInstance);
    if (shared) {
        Core::LogInfo(QStringLiteral("Download cache path is shared between instances. Cannot be removed"));
        return;
    }

    const auto manifest = data->GetUnifiedPackageManifest();
    const QFileInfo folder(
        Core::Utils::CombinePaths(downloadCache, manifest ? manifest->GetObjectId() : QString()));
    // Without a manifest the path was joined with an empty id and names no package folder, so the
    // null test must come before the removal.
    if (!manifest || !folder.isDir()) {
        Core::LogWarning(
            QStringLiteral("'%1' is not a directory. Will not be removed.").arg(folder.absoluteFilePath()));
        return;
    }
    Core::LogInfo(
        QStringLiteral("Removing package'a download cache dir: '%1'").arg(folder.absoluteFilePath()));
    // When the run has a removal backup, the tree is set aside there instead of being deleted.
    if (!RemoveFolderTree(folder.absoluteFilePath(), data->GetRemovalBackup())) {
        Core::LogWarning(QStringLiteral("Unable to remove package'a download cache dir '%1'.")
                             .arg(folder.absoluteFilePath()));
    } else {
        Core::LogInfo(QStringLiteral("Package'a download cache dir is removed."));
    }
    Core::LogInfo(QStringLiteral("Try to remove download cache dir if it is empty '%1'.").arg(downloadCache));
    // rmdir removes only an empty directory, so a cache that still holds other packages' folders
    // stays. It is tried even after the package's folder could not be removed.
    if (QDir().rmdir(downloadCache)) {
        Core::LogInfo(QStringLiteral("'%1' is removed.").arg(downloadCache));
    }
}

void RemoveDownloadCacheStep::FindDownloadCacheReference(Core::Utils::BaseInstance* instance)
{
    // One reference is enough; the remaining instances are then passed over without opening their
    // databases.
    if (shared) {
        return;
    }
    Core::LogDebug(QStringLiteral("Traverse through instances to find a reference, processing: '%1'")
                       .arg(instance->GetId()));
    // The run's own instance is asked about other products instead of being searched by path,
    // since the package's own record there could otherwise pass for a foreign reference.
    const auto own = data->GetInstance();
    if (own && instance->GetId() == own->GetId()) {
        if (data->IsRegisteredUnderAnotherProduct(data->GetInstallStatus())) {
            shared = true;
            Core::LogDebug(
                QStringLiteral("Component detected as registered under another product, skip for removal"));
        }
        return;
    }
    auto* manager = dynamic_cast<Core::Utils::PackageManagerInstance*>(instance);
    if (!manager) {
        Core::LogError(QStringLiteral("Failed to get PackageManagerInstance '%1'").arg(instance->GetId()));
        return;
    }
    const QString path = manager->GetCacheDatabasePath();
    // An instance without a database file can't show a reference, so it counts as not sharing the
    // cache and the search goes on.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Core::LogWarning(
            QStringLiteral("Database '%1' doesn't exist in instance '%2'").arg(path, instance->GetId()));
        return;
    }
    PackageManagerCommon::DB::CacheDatabase database(path,
                                                     PackageManagerCommon::DB::CacheDatabase::Mode::Read);
    const bool product = data->IsProductPackage();
    // The cast gives both branches the type Component, which the conditional operator needs, so
    // that one query serves products and components alike.
    const auto& record = product ? static_cast<const PackageManagerCommon::DB::Component&>(data->GetProduct())
                                 : data->GetComponent();
    const auto rows =
        database.GetComponentsStateById(record.GetId(), record.GetVersion(), record.GetLanguage());
    for (const PackageManagerCommon::DB::RecordSet& row : rows) {
        const QString cachePath = std::get<3>(row).GetDownloadCachePath();
        // The empty test matters because QDir("") stands for the current directory. Comparing as
        // QDir and not as text lets "/cache/a/" and "/cache/a" match.
        if (!cachePath.isEmpty() && QDir(cachePath) == QDir(downloadCache)) {
            Core::LogInfo(
                QStringLiteral("Found a reference to download cache, instance: '%1'").arg(instance->GetId()));
            shared = true;
            return;
        }
    }
}

void RemoveDownloadCacheStep::Rollback()
{
    LogNothingToRollBack();
}

} // namespace BramoInstaller::PackageManager::Sequence
