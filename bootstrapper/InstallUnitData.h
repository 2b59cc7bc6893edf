#pragma once

#include "core/version/Version.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {
class FileListManifest;
class Manifest;
class UnifiedPackageManifest;
template <typename T> class RoleDependentData;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::Core::Utils {
class BackupManager;
}

namespace BramoInstaller::Core::Archive {
class ArchiveHandler;
}

namespace BramoInstaller::Bootstrapper {

/// One install unit of the bootstrapper, the installer ("Install Client") or the package manager
/// ("Mervik"): the unit as the bootstrapper's package carries it, compared with the copy installed on the
/// machine (its signed unit manifest and file list in the installation directory), whether installing and
/// backing up are needed, and the sizes the disk-space check and the progress need. The steps read and
/// update it on the main thread.
class InstallUnitData : public QObject
{
    Q_OBJECT

public:
    /// Flags of the unit's state.
    enum Flag : int
    {
        InPackage = 0x1,
        Installed = 0x2,
        UpToDate = 0x4,
        Damaged = 0x8,
    };

    /// `packageManifest` is an installer or package-manager manifest; `metaVariables` (not owned) resolves
    /// the installation directory and outlives the unit.
    InstallUnitData(std::shared_ptr<DataModel::Manifest> packageManifest, const Core::Version& minimalVersion,
                    MetaVariables::MetaVariablesManager* metaVariables);
    ~InstallUnitData() override;

    /// 0 ok, 1 error.
    int Initialize();
    bool ResolveInstallationDirectory();
    bool VerifyFileListSignature();
    bool LoadFileList();
    bool VerifyAndLoadFileList();
    bool LoadInstalledManifest();
    void PrintSummary();

    std::shared_ptr<DataModel::Manifest> GetPackageManifest() const { return packageManifest; }
    /// The package manifest as a unified package manifest (installer and package-manager manifests are
    /// both); empty for a manifest of another family.
    std::shared_ptr<DataModel::UnifiedPackageManifest> GetUnitManifest() const { return unitManifest; }
    std::shared_ptr<DataModel::UnifiedPackageManifest> GetInstalledManifest() const
    {
        return installedManifest;
    }
    std::shared_ptr<DataModel::FileListManifest> GetFileListManifest() const { return fileList; }
    qint64 GetBackupSize() const { return backupSize; }
    qint64 GetDownloadSize() const { return downloadSize; }
    qint64 GetInstallSize() const { return installSize; }
    /// The package folder when the unit is in the package; otherwise the folder the download step
    /// downloads to: the current log folder joined with the manifest's object id.
    QString GetPackageFolder() const;
    QString GetPayloadPath() const;
    QString GetPayloadFileName() const { return payloadFileName; }
    QString GetInstallationDirectory() const { return installationDirectory; }
    QString GetUnitManifestFileName() const { return unitManifestFileName; }
    QString GetFileListName() const { return fileListName; }
    std::shared_ptr<Core::Utils::BackupManager> GetBackupManager() const { return backupManager; }
    Core::Archive::ArchiveHandler& GetArchiveHandler() { return *archiveHandler; }
    Core::Version GetMinimalVersion() const { return minimalVersion; }
    QString GetTypeName() const { return typeName; }
    bool IsInvalid() const { return invalid; }
    int GetUnitManifestSignatureStatus() const { return unitManifestSignatureStatus; }
    int GetFileListSignatureStatus() const { return fileListSignatureStatus; }

    bool IsInPackage() const { return (flags & InPackage) != 0; }
    bool IsInstalled() const { return (flags & Installed) != 0; }
    bool IsUpToDate() const { return (flags & UpToDate) != 0; }
    bool IsDamaged() const { return (flags & Damaged) != 0; }
    void MarkDamaged() { flags |= Damaged; }
    bool IsInstallationNecessary() const { return !IsUpToDate() || IsDamaged(); }
    bool IsBackupNecessary() const { return IsInstallationNecessary() && IsInstalled(); }
    /// The minimal version is not above the package's version.
    bool IsPackageVersionSufficient() const;

private:
    void SetFlag(Flag flag, bool on);
    void CreateBackupManager();
    QString InstalledPath(const QString& fileName) const;

    std::shared_ptr<DataModel::Manifest> packageManifest;
    std::shared_ptr<DataModel::UnifiedPackageManifest> unitManifest;
    std::shared_ptr<DataModel::UnifiedPackageManifest> installedManifest;
    std::shared_ptr<DataModel::FileListManifest> fileList;
    int unitManifestSignatureStatus = 0;
    int fileListSignatureStatus = 0;
    qint64 backupSize = 0;
    qint64 downloadSize = 0;
    qint64 installSize = 0;
    QString packageFolder;
    QString installationDirectory;
    QString payloadFileName;
    QString unitManifestFileName;
    std::shared_ptr<Core::Utils::BackupManager> backupManager;
    std::unique_ptr<Core::Archive::ArchiveHandler> archiveHandler;
    Core::Version minimalVersion;
    QMap<int, QString> typeNames;
    QMap<int, QString> manifestFileNames;
    QString typeName = QStringLiteral("unknown");
    bool invalid = false;
    MetaVariables::MetaVariablesManager* metaVariables = nullptr;
    QString fileListName = QStringLiteral("filelist.json");
    int flags = 0;
};

/// The value for administrators when the process runs as one, else the value for other users.
QString SelectForCurrentRole(const DataModel::RoleDependentData<QString>& value);

} // namespace BramoInstaller::Bootstrapper
