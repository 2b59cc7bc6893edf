#pragma once

#include "core/manifest/ManifestReference.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/RoleDependentData.h"
#include "core/manifest/UnifiedPackageManifest.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

/// The installer's own manifest: a package like any other, plus where the installer keeps its cache and
/// its download cache, the prefix of its log folders, whether it needs administrator rights, the
/// package-manager manifests it carries (the first one becomes the package-manager engine) and references
/// to further manifests. The type comes from the file's header.
class InstallerManifest : public UnifiedPackageManifest
{
public:
    InstallerManifest() = default;
    InstallerManifest(const InstallerManifest& other) = default;
    InstallerManifest(InstallerManifest&& other) = default;
    InstallerManifest& operator=(const InstallerManifest& other) = default;
    InstallerManifest& operator=(InstallerManifest&& other) = default;
    ~InstallerManifest() override;

    QString GetLogFolderPrefix() const { return logFolderPrefix; }
    bool GetAdminRightsRequired() const { return adminRightsRequired; }
    QList<std::shared_ptr<ManifestReference>> GetIncludes() const { return includes; }
    /// Each entry is the header of a whole PackageManagerManifest and keeps that record alive.
    QList<std::shared_ptr<Manifest>> GetPackages() const { return packages; }
    RoleDependentData<QString> GetDownloadCacheLocation() { return downloadCacheLocation; }
    RoleDependentData<QString> GetInstallerCacheLocation() { return installerCacheLocation; }

protected:
    void SetLogFolderPrefix(const QString& value) { logFolderPrefix = value; }
    void SetAdminRightsRequired(const bool& value) { adminRightsRequired = value; }
    /// An include with the identifier and version of an earlier one is logged and dropped.
    void PushBackInclude(std::shared_ptr<ManifestReference> include);
    /// A package with the identifier and version of an earlier one is logged and dropped.
    void PushBackPackage(std::shared_ptr<PackageManagerManifest> package);
    void SetDownloadCacheLocation(const RoleDependentData<QString>& value) { downloadCacheLocation = value; }
    void SetInstallerCacheLocation(const RoleDependentData<QString>& value)
    {
        installerCacheLocation = value;
    }

private:
    friend std::unique_ptr<InstallerManifest>
    DeserializeInstallerManifest(const Core::Json::JsonObject& root);

    QString logFolderPrefix;
    bool adminRightsRequired = false;
    QList<std::shared_ptr<ManifestReference>> includes;
    QList<std::shared_ptr<Manifest>> packages;
    RoleDependentData<QString> downloadCacheLocation;
    RoleDependentData<QString> installerCacheLocation;
};

} // namespace BramoInstaller::DataModel
