#pragma once

#include "core/manifest/CheckSum.h"
#include "core/version/Version.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {
class BootstrapperManifest;
}

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::Bootstrapper {

class InstallUnitData;

/// The bootstrapper's data: its signed manifest and one InstallUnitData per install unit (the installer
/// and the package manager, in the manifest's order), the space they need and the product to start.
class DataManager : public QObject
{
    Q_OBJECT

public:
    /// What Load achieved.
    enum LoadResult : int
    {
        Loaded = 0,
        Failed = 1,
        /// Loaded far enough to learn that administrator rights are required and missing.
        AdminRightsMissing = 2,
    };

    DataManager();
    ~DataManager() override;

    int Load(const QString& manifestPath, bool adminRightsNotNeeded);
    /// Why the last Load failed, as a user can act on it; empty after a load that did not fail.
    QString GetLoadError() const { return loadError; }
    void LogVersionBanner();
    /// Bytes needed per folder: each unit's installation directory takes its backup and install size, the
    /// folder a missing payload is downloaded to takes its download size.
    QHash<QString, qint64> GetRequiredSpace();

    QList<std::shared_ptr<InstallUnitData>> GetInstallUnits() const { return installUnits; }
    std::shared_ptr<DataModel::BootstrapperManifest> GetBootstrapperManifest() const { return manifest; }
    qint64 GetTotalDownloadSize() const { return totalDownloadSize; }
    QList<DataModel::CheckSum> GetExecutableCheckSums() const { return executableCheckSums; }
    bool GetRequireAdminRights() const { return requireAdminRights; }
    QString GetInstallerDirectory() const { return installerDirectory; }
    QString GetInstallerManifestPath() const { return installerManifestPath; }
    QString GetStartupProductId() const { return startupProductId; }
    QString GetStartupProductLanguage() const { return startupProductLanguage; }
    Core::Version GetStartupProductVersion() const { return startupProductVersion; }
    void SetStartupProductLanguage(const QString& value) { startupProductLanguage = value; }
    void SetStartupProductVersion(const Core::Version& value) { startupProductVersion = value; }
    MetaVariables::MetaVariablesManager& GetMetaVariables() { return *metaVariables; }

private:
    bool LoadUnits();

    std::shared_ptr<DataModel::BootstrapperManifest> manifest;
    QList<std::shared_ptr<InstallUnitData>> installUnits;
    QHash<QString, qint64> requiredSpace;
    qint64 totalDownloadSize = 0;
    QString installerDirectory;
    QString loadError;
    QString installerManifestPath;
    std::unique_ptr<MetaVariables::MetaVariablesManager> metaVariables;
    bool requireAdminRights = false;
    QList<DataModel::CheckSum> executableCheckSums;
    QString startupProductId;
    QString startupProductLanguage;
    Core::Version startupProductVersion;
};

} // namespace BramoInstaller::Bootstrapper
