// The folders the user may change before a run: the active product's installation directory, the download
// directory of a download-only run and the download cache. Each request is checked against the path rules
// and answered through a signal with its SetLocationStatus.

#include "installer/engine/Installer.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/cachedb/InstanceSet.h"
#include "core/cachedb/PackageRecord.h"
#include "core/constants/NameConstants.h"
#include "core/exception/InvalidOperationException.h"
#include "core/instances/InstallerInstance.h"
#include "core/instances/LocationInstances.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileCreation.h"
#include "core/utils/FileQueries.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "installer/operations/PackageManager.h"
#include "installer/packages/Product.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::InstallClient {

namespace {

QString AbsoluteNative(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

bool IsAccessible(const QString& path)
{
    return (Core::Utils::CheckPathAccess(path) &
            (Core::Utils::PathAccessNotReadable | Core::Utils::PathAccessNotWritable)) == 0;
}

} // namespace

QString Installer::GetInstallationLocation()
{
    ComponentGraph* graph = RequireActiveGraph();
    if (graph->root == nullptr) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Cannot get installation dir from graph root node"));
    }
    const QString directory =
        graph->root->metaVariables->GetValue(Core::Constants::InstallDir, false).toString();
    return directory.isEmpty() ? QString() : AbsoluteNative(directory);
}

QString Installer::GetPathRestrictions()
{
    ComponentGraph* graph = RequireActiveGraph();
    DataModel::UnifiedPackageManifest* manifest =
        graph->root != nullptr ? graph->root->GetManifest() : nullptr;
    if (manifest == nullptr) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Cannot get restricted symbols from graph root node"));
    }
    return manifest->GetInstallationDirectory().GetPathRestrictions();
}

bool Installer::IsInstallationDirectoryLocked()
{
    if (activeProduct == nullptr) {
        return true;
    }
    ComponentGraph* graph = RequireActiveGraph();
    if (graph->root == nullptr) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Cannot get installation dir lock status: root is null"));
    }
    return graph->root->installDirLocked;
}

SetLocationStatus Installer::CheckInstallationLocation(const QString& requested,
                                                       const QString& requestedClean, const QString& previous,
                                                       const QString& restrictions)
{
    const QFileInfo target(requestedClean);
    if (requested.isEmpty() || Core::Utils::GetFirstExistingPath(requested).isEmpty() ||
        (target.exists() && !target.isDir()) || Core::Utils::IsPathMaliciousRecursive(requestedClean) ||
        !Core::Utils::CanDirectoryBeCreated(requestedClean)) {
        Core::LogUserError(
            QStringLiteral(
                "Cannot change installation directory to '%1', because requested path isn't a directory.")
                .arg(requested));
        return SetLocationStatus::FailedNoDirectory;
    }
    if (Core::Utils::ContainsAnyChar(requestedClean, restrictions)) {
        Core::LogUserWarning(
            QStringLiteral("Change installation directory from '%1' to '%2' unsuccessful due to "
                           "not allowed symbols in the path: '%3'.")
                .arg(previous, requestedClean, restrictions));
        return SetLocationStatus::NotAllowedSymbolsInPath;
    }
    if (Core::Utils::LiesOutsideSystemRoot(requestedClean)) {
        Core::LogUserError(
            QStringLiteral("Cannot change installation directory to '%1', because it lies outside "
                           "the system root.")
                .arg(requestedClean));
        return SetLocationStatus::FailedInsufficientPermissions;
    }
    if (target.exists() && !IsAccessible(requestedClean)) {
        Core::LogUserError(
            QStringLiteral("Cannot change installation directory to '%1', due to insufficient permissions.")
                .arg(requestedClean));
        return SetLocationStatus::FailedInsufficientPermissions;
    }
    if (locationInstances && installerInstance &&
        PackageManagerCommon::InstanceSet(locationInstances.get(), installerInstance.get())
            .IsDirectoryOccupied(requestedClean)) {
        Core::LogUserError(
            QStringLiteral("Cannot change installation directory to '%1', because the requested "
                           "path is occupied by another instance")
                .arg(requestedClean));
        return SetLocationStatus::FailedDirectoryOccupied;
    }
    if (busy) {
        Core::LogWarning(QStringLiteral("Skip SetInstallationLocation"));
        return SetLocationStatus::Skipped;
    }
    return SetLocationStatus::Changed;
}

void Installer::SetInstallationLocation(const QString& requestedPath)
{
    const QString previous = QDir::cleanPath(GetInstallationLocation());
    const QString restrictions = GetPathRestrictions();
    const QString restrictedSymbolsMessage = Core::Utils::GetNotAllowedSymbolsMessage(restrictions);
    if (Core::Utils::HasNotAllowedSymbols(requestedPath)) {
        Core::LogUserWarning(
            QStringLiteral("Change installation directory from '%1' to '%2' unsuccessful due to "
                           "not allowed symbols in the path.")
                .arg(previous, requestedPath));
        Core::LogWarning(QStringLiteral("Skip SetInstallationLocation"));
        Q_EMIT InstallationLocationProcessed(SetLocationStatus::NotAllowedSymbolsInPath, previous,
                                             requestedPath, restrictedSymbolsMessage, nullptr);
        return;
    }
    const QString requestedClean = QDir::cleanPath(QFileInfo(requestedPath).absoluteFilePath());
    if (requestedClean == previous) {
        Q_EMIT InstallationLocationProcessed(SetLocationStatus::Changed, previous, requestedClean,
                                             restrictedSymbolsMessage, nullptr);
        return;
    }
    const SetLocationStatus status =
        CheckInstallationLocation(requestedPath, requestedClean, previous, restrictions);
    if (status != SetLocationStatus::Changed) {
        Q_EMIT InstallationLocationProcessed(status, previous, requestedClean, restrictedSymbolsMessage,
                                             nullptr);
        return;
    }
    Core::LogInfo(QStringLiteral("Requested to change installation directory from '%1' to '%2'.")
                      .arg(previous, requestedClean));
    // Without a graph the request fails here, before it takes the busy flag that only an answer gives back.
    ComponentGraph* graph = RequireActiveGraph();
    busy = true;
    Q_EMIT InstallationDirectorySetRequested(graph, requestedClean);
}

QString Installer::GetDefaultDownloadLocation()
{
    QString location = chosenDownloadLocation;
    if (location.isEmpty() && activeProduct != nullptr && activeProduct->GetManifest() != nullptr) {
        location = SelectRolePath(activeProduct->GetManifest()->GetDownloadDirectory().GetPath(), false);
    }
    if (location.isEmpty()) {
        location = Core::Constants::DownloadFolderTemplate;
    }
    return AbsoluteNative(MetaVariables::ResolveTemplate(location, metaVariables.get()));
}

void Installer::SetDownloadLocation(const QString& requestedPath)
{
    if (Core::Utils::HasNotAllowedSymbols(requestedPath)) {
        Core::LogUserWarning(
            QStringLiteral(
                "Change Download directory to '%1' unsuccessful due to not allowed symbols in the path.")
                .arg(requestedPath));
        Core::LogWarning(QStringLiteral("Skip SetDownloadLocation"));
        Q_EMIT DownloadLocationProcessed(SetLocationStatus::FailedInternalError, requestedPath);
        return;
    }
    const QString absolute = requestedPath.isEmpty() ? QString() : AbsoluteNative(requestedPath);
    const QFileInfo target(absolute);
    SetLocationStatus status = SetLocationStatus::Changed;
    if (requestedPath.isEmpty() || (target.exists() && !target.isDir()) ||
        Core::Utils::IsPathMaliciousRecursive(absolute) || !Core::Utils::CanDirectoryBeCreated(absolute)) {
        status = SetLocationStatus::FailedNoDirectory;
    } else if (target.exists() && !IsAccessible(absolute)) {
        status = SetLocationStatus::FailedInsufficientPermissions;
    } else if (absolute != chosenDownloadLocation) {
        chosenDownloadLocation = absolute;
        Q_EMIT DownloadLocationChanged();
    }
    Q_EMIT DownloadLocationProcessed(status, absolute);
}

bool Installer::IsDownloadCacheLocationFixed()
{
    return downloadCacheLocationFixed;
}

QString Installer::GetDownloadCacheLocation()
{
    return downloadCacheLocation.isEmpty() ? QString() : AbsoluteNative(downloadCacheLocation);
}

bool Installer::SetDownloadCacheLocation(const QString& path)
{
    if (downloadCacheLocationFixed || Core::Utils::HasNotAllowedSymbols(path)) {
        return false;
    }
    downloadCacheLocation = AbsoluteNative(QDir::cleanPath(path));
    return true;
}

QString Installer::GetAssignedDownloadLocation()
{
    const std::lock_guard<std::mutex> lock(assignedDownloadLocationMutex);
    return assignedDownloadLocation;
}

void Installer::InitializeDownloadCacheLocation()
{
    PackageManagerCommon::DB::CacheDatabase* database =
        packageManager ? packageManager->GetCacheDatabase() : nullptr;
    if (installerManifest && database != nullptr) {
        // Packages this installer has put in the cache already fix where its downloads are kept.
        const QList<PackageManagerCommon::DB::PackageRecord> packages =
            database->GetPackagesByInstallerId(installerManifest->GetId());
        if (!packages.isEmpty()) {
            downloadCacheLocationFixed = true;
            downloadCacheLocation =
                packages.first().GetValue(QStringLiteral("download_cache_path")).toString();
        }
    }
    if (!downloadCacheLocationFixed) {
        if (!installerManifest || !metaVariables || !installerInstance) {
            Core::LogError(QStringLiteral("Failed to set path to installer download cache location."));
            return;
        }
        const QString folder = installerInstance->GetDownloadCacheFolder();
        bool resolved = false;
        const QString path = metaVariables->ResolveAllNames(folder, resolved);
        if (!resolved) {
            Core::LogError(QStringLiteral("Failed to resolve path to installer download cache location: '%1'")
                               .arg(folder));
            return;
        }
        downloadCacheLocation = Core::Utils::GetAbsoluteNativePath(path);
    }
    Core::LogInfo(
        QStringLiteral("Set initial value of download cache location to '%1'.").arg(downloadCacheLocation));
}

} // namespace BramoInstaller::InstallClient
