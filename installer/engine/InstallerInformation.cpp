// What the engine tells the front end after a run: what the installer may delete of itself, where the
// product's user log went, and the user log of the run itself: opened per product and mode, copied into
// the installation's "logs" folder after an installation and removed with the product.

#include "installer/engine/Installer.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/cachedb/InstanceSet.h"
#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/instances/InstallerInstance.h"
#include "core/instances/LocationInstances.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/Process.h"
#include "installer/engine/SelfRemove.h"
#include "installer/operations/ConvertEnumToString.h"
#include "installer/operations/PackageManager.h"
#include "installer/operations/SelectAdminOrUserValue.h"
#include "installer/operations/UserTechnicalDirectories.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <utility>

namespace BramoInstaller::InstallClient {

namespace {

const QString logsFolderName = QStringLiteral("logs");
const QString sharedManifestFileName = QStringLiteral("shared") + QStringLiteral(".json");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Resolved and absolute; empty when a name cannot be resolved or nothing is left, because an empty path
// must never become something to delete.
QString ResolvePath(MetaVariables::MetaVariablesManager& variables, const QString& text, bool& ok)
{
    const QString resolved = variables.ResolveAllNames(text, ok);
    const QString absolute =
        ok && !resolved.isEmpty() ? Core::Utils::GetAbsoluteNativePath(resolved) : QString();
    ok = !absolute.isEmpty();
    return absolute;
}

bool HasAnyRecord(PackageManagerCommon::DB::CacheDatabase& database)
{
    for (const char* table : {"component", "component_owner", "package", "install_dir"}) {
        if (database.GetRecordsCount(QString::fromLatin1(table)) > 0) {
            return true;
        }
    }
    return false;
}

} // namespace

SelfRemove Installer::GetSelfRemoveData()
{
    SelfRemove data;
    PackageManagerCommon::DB::CacheDatabase* database =
        packageManager ? packageManager->GetCacheDatabase() : nullptr;
    const std::pair<bool, const char*> prerequisites[] = {
        {packageManager != nullptr, "Failed to get Mervik object"},
        {database != nullptr, "Failed to get current Mervik database"},
        {metaVariables != nullptr, "Failed to get meta variables manager object"},
        {installerManifest != nullptr, "Failed to get installer manifest"},
        {packageManagerManifest != nullptr, "Failed to get Mervik manifest"},
        {installerInstance != nullptr, "Failed to get installer instance object"},
    };
    for (const auto& [present, message] : prerequisites) {
        if (!present) {
            Core::LogError(QString::fromLatin1(message));
            return data;
        }
    }
    MetaVariables::MetaVariablesManager& variables = *metaVariables;
    const QString location = Core::Utils::GetAbsoluteNativePath(
        variables.GetValue(Core::Constants::InstallerLocation, false).toString());
    if (location.isEmpty()) {
        Core::LogError(
            QStringLiteral("Failed to get path to installer installation location (variable was not set)"));
        return data;
    }
    try {
        // A user who runs the administrators' installer against the administrators' database, which the user
        // may not see, finds no reference to either program there and yet they must go.
        bool removeAnyway = false;
        const QString databaseInUse = Native(database->GetPath());
        bool resolved = false;
        const QString roleDatabase = Native(variables.ResolveAllNames(
            SelectAdminOrUserValue(packageManagerManifest->GetDatabaseLocation()), resolved));
        if (resolved && databaseInUse != roleDatabase) {
            Core::LogInfo(
                QStringLiteral("Found the case when database used does not match current user privileges"));
            bool userFolderResolved = false;
            const QString userFolder = Native(variables.ResolveAllNames(
                installerManifest->GetInstallationDirectory().GetPath().GetPerUser(), userFolderResolved));
            bool adminDatabaseResolved = false;
            const QString adminDatabase = Native(variables.ResolveAllNames(
                packageManagerManifest->GetDatabaseLocation().GetPerMachine(), adminDatabaseResolved));
            if (userFolderResolved && adminDatabaseResolved && location == userFolder &&
                !Core::Utils::IsUserAdmin() && installerManifest->GetAdminRightsRequired() &&
                databaseInUse == adminDatabase && !QFileInfo(roleDatabase).isFile()) {
                Core::LogInfo(QStringLiteral(
                    "Found the case when installer and Mervik applications should be removed anyway"));
                removeAnyway = true;
            }
        }

        const QString installerId = installerManifest->GetId();
        const PackageManagerCommon::InstanceSet otherInstances(locationInstances.get(),
                                                               installerInstance.get());
        const bool installerInCurrent = !database->GetPackagesByInstallerId(installerId).isEmpty();
        if (installerInCurrent) {
            Core::LogInfo(QStringLiteral("Found a reference to Installer in the current database"));
        }
        const bool installerInOthers =
            locationInstances && otherInstances.IsThereInstallerIdReference(installerId);
        if (installerInOthers) {
            Core::LogInfo(QStringLiteral("Found a reference to Installer between other databases"));
        }
        const bool managerInCurrent = HasAnyRecord(*database);
        if (managerInCurrent) {
            Core::LogInfo(QStringLiteral("Found a reference to PackageManager in the current databse"));
        }
        const bool managerInOthers = locationInstances && otherInstances.AreThereAnyRecords();
        if (managerInOthers) {
            Core::LogInfo(QStringLiteral("Found a reference to PackageManager between other databases"));
        }

        data.SetInstallerLocation(location);
        data.SetInstallerFileName(
            variables.GetValue(Core::Constants::InstallerExecutableFileName, false).toString());
        data.SetInstallerChecksums(GetInstallerIntegrityData());
        data.SetWorkingDirectory(Native(
            Core::Utils::CombinePaths(variables.GetValue(Core::Constants::TempFolder, false).toString(),
                                      QUuid::createUuid().toString(QUuid::WithoutBraces))));

        if ((!installerInCurrent && !installerInOthers) || removeAnyway) {
            data.AddItem(QStringLiteral("installerLocation"), location);
            data.AddItem(QStringLiteral("applicationCacheLocation"),
                         Core::Utils::GetAbsoluteNativePath(
                             variables.GetValue(Core::Constants::ApplicationCache, false).toString()));
        }
        if (!installerInCurrent) {
            const QString cacheText =
                Core::Utils::CombinePaths(installerInstance->GetInstallerCacheFolder(), installerId);
            bool ok = false;
            const QString cache = ResolvePath(variables, cacheText, ok);
            if (ok) {
                data.AddItem(QStringLiteral("installerCacheLocation"), cache);
                const QDir instances =
                    locationInstances ? locationInstances->GetInstancesDirectory() : QDir();
                if (installerInstance->IsDefaultInstance() && locationInstances &&
                    locationInstances->GetIds().size() <= 1 && instances.exists()) {
                    data.AddItem(QStringLiteral("instancesLocation"), Native(instances.absolutePath()));
                }
            } else {
                Core::LogError(QStringLiteral("Failed to resolve path to installer cache location: '%1'")
                                   .arg(cacheText));
            }
        }
        if ((!managerInCurrent && !managerInOthers) || removeAnyway) {
            const QString folderText =
                SelectAdminOrUserValue(packageManagerManifest->GetInstallationDirectory().GetPath());
            bool ok = false;
            const QString folder = ResolvePath(variables, folderText, ok);
            if (ok) {
                data.AddItem(QStringLiteral("packageManagerLocation"), folder);
            } else {
                Core::LogError(
                    QStringLiteral("Failed to resolve path to package-manager installation location: '%1'")
                        .arg(folderText));
            }
        }
        if (!managerInCurrent) {
            const QString databaseText = packageManager->GetDatabaseLocation();
            bool ok = false;
            const QString databaseFile = ResolvePath(variables, databaseText, ok);
            if (ok) {
                data.AddItem(QStringLiteral("packageManagerDataBaseLocation"), databaseFile);
            } else {
                Core::LogError(
                    QStringLiteral("Failed to resolve path to package-manager database location: '%1'")
                        .arg(databaseText));
            }
            const QString shared = ok ? Native(Core::Utils::CombinePaths(
                                            QFileInfo(databaseFile).absolutePath(), sharedManifestFileName))
                                      : sharedManifestFileName;
            if (ok && QFileInfo::exists(shared)) {
                data.AddItem(QStringLiteral("packageManagerSharedManifestLocation"), shared);
            } else {
                Core::LogError(
                    QStringLiteral("Failed to resolve path to package-manager shared manifest location: '%1'")
                        .arg(shared));
            }
        }
    } catch (const Core::CoreException& exception) {
        // A database that cannot be asked proves no reference gone: what is gathered so far stands.
        Core::LogError(
            QStringLiteral("Failed to collect self-remove data: '%1'").arg(exception.GetMessage()));
    }
    return data;
}

QString Installer::GetProductUserLogFile(const Index& product)
{
    Product* found =
        productsPool ? productsPool->Find(product.id, product.version, product.language) : nullptr;
    const QString recorded =
        found && found->GetPackage() ? found->GetPackage()->GetUserLogFilePath() : QString();
    if (!recorded.isEmpty() && QFileInfo::exists(recorded)) {
        return recorded;
    }
    Core::LogWarning(QStringLiteral("Cannot get location of user log file for product model '%1'")
                         .arg(DataModel::Manifest::GenerateObjectId(product.id, product.version.ToString(),
                                                                    product.language)));
    const QString userLog = Core::Log::GetLogFilePath(true);
    return !userLog.isEmpty() && QFileInfo::exists(userLog) ? userLog : Core::Log::GetLogFilePath(false);
}

void Installer::OpenUserLogFile()
{
    Core::Log::CloseUserLogFile();
    if (!activeProduct || !activeProduct->GetManifest()) {
        return;
    }
    QString modeText;
    try {
        modeText = ConvertEnumToString(static_cast<int>(mode), Core::InstallModeNames());
    } catch (const Core::CoreException& exception) {
        Core::LogWarning(
            QStringLiteral(
                "OpenUserLogFile: exception occured during conversion of install mode '%1' to string: '%2'")
                .arg(static_cast<int>(mode))
                .arg(exception.GetMessage()));
        modeText = QString::number(static_cast<int>(mode));
    }
    const QString objectId = activeProduct->GetManifest()->GetObjectId();
    Core::Log::OpenUserLogFile(QStringLiteral("%1.%2.log").arg(modeText, objectId), false);
    Core::Log::ClearUserInterfaceErrors();
    Core::LogUserInfo(QStringLiteral("Product is set to %1. Mode is set to %2.").arg(objectId, modeText));
}

void Installer::CopyRemoveUserLogFiles(ExecutionStatus status)
{
    ComponentGraph* graph = activeProduct ? activeProduct->GetGraph() : nullptr;
    ComponentNode* root = graph ? graph->root : nullptr;
    const bool keepsLog = mode == Core::InstallMode::Install || mode == Core::InstallMode::Modify ||
                          mode == Core::InstallMode::Repair;
    if (keepsLog && root && root->IsInstalledToCurrentDir(false)) {
        CopyUserLogFile();
        return;
    }
    Core::Log::CloseUserLogFile();
    if (mode != Core::InstallMode::Remove ||
        (status != ExecutionStatus::Success && status != ExecutionStatus::SuccessWithFail)) {
        return;
    }
    if (!root || !activeProduct->GetManifest()) {
        Core::LogWarning(QStringLiteral("Attempt to remove log files of null product."));
        return;
    }
    const QString objectId = activeProduct->GetManifest()->GetObjectId();
    if (root->IsInstalledToCurrentDir(false)) {
        Core::LogWarning(
            QStringLiteral("Active product '%1' is still installed, skip user log files removal.")
                .arg(objectId));
        return;
    }
    const QString installation = GetInstallationLocation();
    if (installation.isEmpty() || !QFileInfo(installation).isDir()) {
        return;
    }
    const QString logs = Native(Core::Utils::CombinePaths(installation, logsFolderName));
    QList<QString> files;
    const QFileInfoList entries = QDir(logs).entryInfoList({QStringLiteral("*%1*.log").arg(objectId)},
                                                           QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        files.append(Native(entry.absoluteFilePath()));
    }
    Core::Utils::RemovePath(files);
    // Up to, never including, the folder that holds the installation.
    Core::Utils::RemoveEmptyDirectoriesUp(logs, Native(QFileInfo(installation).absolutePath()));
}

void Installer::CopyUserLogFile()
{
    const QString userLog = Core::Log::GetLogFilePath(true);
    Core::Log::CloseUserLogFile();
    Package* package = activeProduct->GetPackage();
    const QString cacheText = installerInstance && installerManifest
                                  ? Core::Utils::CombinePaths(installerInstance->GetInstallerCacheFolder(),
                                                              installerManifest->GetId())
                                  : QString();
    bool resolved = false;
    QString cache = metaVariables->ResolveAllNames(cacheText, resolved);
    if (!resolved) {
        Core::LogWarning(QStringLiteral("Fail to resolve installer cache path '%1'").arg(cacheText));
        cache.clear();
    }
    try {
        cache = MetaVariables::ResolveTemplate(cacheText, metaVariables.get());
        const QString fileName = QFileInfo(userLog).fileName();
        const QString target = Native(
            QDir::cleanPath(Core::Utils::CombinePaths(GetInstallationLocation(), logsFolderName, fileName)));
        if (!fileName.isEmpty() && QFileInfo(GetInstallationLocation()).isDir()) {
            Core::Utils::CopyFileQ(userLog, target, false);
        }
        if (package && target != package->GetUserLogFilePath() && !cache.isEmpty()) {
            package->SetUserLogFilePath(target);
            package->WriteStateManifestToFolder(cache);
        }
    } catch (const Core::CoreException& exception) {
        Core::LogWarning(QStringLiteral("Can't copy user log file, reason: %1").arg(exception.GetMessage()));
        if (package && !cache.isEmpty()) {
            package->SetUserLogFilePath(QString());
            package->WriteStateManifestToFolder(cache);
        }
    }
}

void Installer::CreateUserTechnicalDirectories()
{
    if (mode != Core::InstallMode::Install && mode != Core::InstallMode::Modify &&
        mode != Core::InstallMode::Repair) {
        Core::LogInfo(QStringLiteral("CreateUserTechnicalDirectories: install mode doesnt fit, exit"));
        return;
    }
    bool resolved = false;
    const QString home = metaVariables->ResolveAllNames(
        QStringLiteral("[%1]").arg(Core::Constants::EffectiveUserHome), resolved);
    Core::LogDebug(QStringLiteral("homeDir = '%1'").arg(home));
    if (!resolved || home.isEmpty()) {
        // Without a home the folders would land below the working directory.
        Core::LogWarning(
            QStringLiteral("CreateUserTechnicalDirectories: the user's home folder is not known"));
        return;
    }
    userTechnicalDirectories->directories = UserTechnicalDirectories::Folders();
    userTechnicalDirectories->CreateDirsAndChangeTheOwner();
}

} // namespace BramoInstaller::InstallClient
