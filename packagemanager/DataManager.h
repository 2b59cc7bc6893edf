#pragma once

#include "core/cachedb/Component.h"
#include "core/cachedb/PackageRecord.h"
#include "core/cachedb/Product.h"
#include "core/manifest/ManifestType.h"
#include "core/packagemanager/commandline/RequestedAction.h"
#include "packagemanager/InstallStatus.h"
#include "packagemanager/RealAction.h"
#include "packagemanager/VerifiedPayloadFiles.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {
class PackageManagerManifest;
class SharedManifest;
class UnifiedPackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::Core::Utils {
class PackageManagerInstance;
}

namespace BramoInstaller::PackageManagerCommon {
class Session;
}

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManager {

class RemovalBackup;

/// The data of one package-manager run. Every action and step gets a plain pointer to it.
class DataManager
{
public:
    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    RequestedAction GetRequestedAction() const { return requestedAction; }
    void SetRequestedAction(RequestedAction action) { requestedAction = action; }
    RealAction GetRealAction() const { return realAction; }

    std::shared_ptr<MetaVariables::MetaVariablesManager> GetGlobalVariables() const
    {
        return globalVariables;
    }
    std::shared_ptr<MetaVariables::MetaVariablesManager> GetPackageVariables() const
    {
        return packageVariables;
    }

    /// The package variable "InstallDir" (looked up without searchers); a null text when it is undefined.
    QString GetInstallDir() const;
    void SetInstallDir(const QString& id, const QString& path);
    QString GetInstallDirId() const { return installDirId; }

    bool IsForced() const { return forced; }
    void SetForced(bool value);
    bool IsIgnoreErrors() const { return ignoreErrors; }
    void SetIgnoreErrors(bool value);
    /// Set when an install unit finished its work but the machine must restart to complete it; the run then
    /// ends with the reboot-required exit code.
    bool IsRebootRequired() const { return rebootRequired; }
    void SetRebootRequired(bool value) { rebootRequired = value; }

    const PackageManagerCommon::DB::Component& GetComponent() const { return component; }
    void SetComponent(const PackageManagerCommon::DB::Component& value) { component = value; }
    const PackageManagerCommon::DB::Product& GetProduct() const { return product; }
    void SetProduct(const PackageManagerCommon::DB::Product& value) { product = value; }
    const PackageManagerCommon::DB::PackageRecord& GetPackage() const { return package; }
    void SetPackage(const PackageManagerCommon::DB::PackageRecord& value) { package = value; }
    const InstallStatus& GetInstallStatus() const { return installStatus; }
    void SetInstallStatus(const InstallStatus& value) { installStatus = value; }

    /// The manifest type of the unified package; Component while no manifest is loaded.
    DataModel::ManifestType GetPackageType() const { return packageType; }
    void SetPackageType(DataModel::ManifestType type) { packageType = type; }

    /// Turns the requested action into the real action and stores it. Throws CoreException "Install dir
    /// variable is not initialized." when an install of a package (not a product) has no install directory.
    void CalculateRealAction();
    RealAction CalculateInstallAction(const InstallStatus& status);
    RealAction CalculateRemoveAction(const InstallStatus& status);
    RealAction CalculateRepairAction(const InstallStatus& status);
    RealAction CalculateUnregisterAction(const InstallStatus& status);

    /// The row's owner product is the run's product: every column but record_id equal.
    bool IsOwnedByRunProduct(const PackageManagerCommon::DB::RecordSet& row) const;
    /// The component record names a product: the package is a product of its own.
    bool IsProductPackage() const;

    std::shared_ptr<DataModel::UnifiedPackageManifest> GetUnifiedPackageManifest() const
    {
        return unifiedManifest;
    }
    void SetUnifiedPackageManifest(std::shared_ptr<DataModel::UnifiedPackageManifest> manifest)
    {
        unifiedManifest = std::move(manifest);
    }

    /// The bytes of the unified package manifest and of its detached signature as they were checked and
    /// parsed; empty when the manifest was not read from a package folder in this run.
    QByteArray GetUnifiedPackageManifestBytes() const { return unifiedManifestBytes; }
    QByteArray GetUnifiedPackageSignatureBytes() const { return unifiedSignatureBytes; }
    void SetUnifiedPackageManifestBytes(const QByteArray& manifest, const QByteArray& signature)
    {
        unifiedManifestBytes = manifest;
        unifiedSignatureBytes = signature;
    }
    /// The payload files checked in this run, kept open so that later steps read the checked bytes.
    VerifiedPayloadFiles& GetVerifiedPayloads() { return verifiedPayloads; }

    /// The path the unified package manifest was read from; empty while none is loaded.
    QString GetUnifiedPackageManifestPath() const { return unifiedManifestPath; }
    void SetUnifiedPackageManifestPath(const QString& path) { unifiedManifestPath = path; }

    /// The installer session of the run; null when Mervik was not given one.
    std::shared_ptr<PackageManagerCommon::Session> GetSession() const { return session; }
    void SetSession(std::shared_ptr<PackageManagerCommon::Session> value) { session = std::move(value); }
    /// The run's installation instance; null until the processor has created it.
    std::shared_ptr<Core::Utils::PackageManagerInstance> GetInstance() const { return instance; }
    void SetInstance(std::shared_ptr<Core::Utils::PackageManagerInstance> value)
    {
        instance = std::move(value);
    }

    /// The instance's shared manifest (shortcut references); null before it is loaded.
    std::shared_ptr<DataModel::SharedManifest> GetSharedManifest() const { return sharedManifest; }
    void SetSharedManifest(std::shared_ptr<DataModel::SharedManifest> value)
    {
        sharedManifest = std::move(value);
    }

    std::shared_ptr<DataModel::PackageManagerManifest> GetPackageManagerManifest() const
    {
        return packageManagerManifest;
    }
    void SetPackageManagerManifest(std::shared_ptr<DataModel::PackageManagerManifest> manifest)
    {
        packageManagerManifest = std::move(manifest);
    }

    /// The instance's unified package cache with its variables resolved, native separators. Throws
    /// CoreException when there is no instance yet or the folder cannot be resolved.
    QString GetUnifiedPackageCachePath() const;

    /// Whether a row of the status belongs to another product than the run's; never for a product package.
    bool IsRegisteredUnderAnotherProduct(const InstallStatus& status) const;

    /// Where a remove puts what it takes away until its rows are deleted; null when the files are
    /// deleted at once. The remove action owns it and sets it for the time of its sequence.
    RemovalBackup* GetRemovalBackup() const { return removalBackup; }
    void SetRemovalBackup(RemovalBackup* backup) { removalBackup = backup; }

private:
    bool IsOurs(const PackageManagerCommon::DB::RecordSet& row) const { return IsOwnedByRunProduct(row); }
    RealAction CalculateDetachAction(const InstallStatus& status, bool unregisterOnly);

    RequestedAction requestedAction = RequestedAction::None;
    RealAction realAction = RealAction::None;
    QString installDirId;
    std::shared_ptr<MetaVariables::MetaVariablesManager> globalVariables;
    std::shared_ptr<MetaVariables::MetaVariablesManager> packageVariables;
    PackageManagerCommon::DB::Component component;
    PackageManagerCommon::DB::Product product;
    PackageManagerCommon::DB::PackageRecord package;
    InstallStatus installStatus;
    std::shared_ptr<DataModel::UnifiedPackageManifest> unifiedManifest;
    DataModel::ManifestType packageType = DataModel::ManifestType::Component;
    QString unifiedManifestPath;
    QByteArray unifiedManifestBytes;
    QByteArray unifiedSignatureBytes;
    VerifiedPayloadFiles verifiedPayloads;
    std::shared_ptr<PackageManagerCommon::Session> session;
    std::shared_ptr<DataModel::SharedManifest> sharedManifest;
    std::shared_ptr<Core::Utils::PackageManagerInstance> instance;
    RemovalBackup* removalBackup = nullptr;
    bool forced = false;
    bool ignoreErrors = false;
    bool rebootRequired = false;
    std::shared_ptr<DataModel::PackageManagerManifest> packageManagerManifest;
};

} // namespace BramoInstaller::PackageManager
