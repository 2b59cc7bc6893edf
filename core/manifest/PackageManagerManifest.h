#pragma once

#include "core/manifest/RoleDependentData.h"
#include "core/manifest/UnifiedPackageManifest.h"

#include <QString>

namespace BramoInstaller::DataModel {

/// The package-manager engine's own manifest: a package like any other, plus the prefix of its log
/// folders, where its cache database lives and where it caches unified packages, each for a per-machine
/// and a per-user installation. A default record already reports the type packagemanager.
class PackageManagerManifest : public UnifiedPackageManifest
{
public:
    PackageManagerManifest();
    PackageManagerManifest(const PackageManagerManifest& other) = default;
    PackageManagerManifest(PackageManagerManifest&& other) = default;
    PackageManagerManifest& operator=(const PackageManagerManifest& other) = default;
    PackageManagerManifest& operator=(PackageManagerManifest&& other) = default;
    ~PackageManagerManifest() override;

    QString GetLogFolderPrefix() const { return logFolderPrefix; }
    RoleDependentData<QString> GetDatabaseLocation() const { return databaseLocation; }
    RoleDependentData<QString> GetUnifiedPackagesCacheLocation() const
    {
        return unifiedPackagesCacheLocation;
    }

protected:
    void SetLogFolderPrefix(const QString& value) { logFolderPrefix = value; }
    void SetDatabaseLocation(const RoleDependentData<QString>& value) { databaseLocation = value; }
    void SetUnifiedPackagesCacheLocation(const RoleDependentData<QString>& value)
    {
        unifiedPackagesCacheLocation = value;
    }

private:
    friend std::unique_ptr<PackageManagerManifest>
    DeserializePackageManagerManifest(const Core::Json::JsonObject& root);

    QString logFolderPrefix;
    RoleDependentData<QString> databaseLocation;
    RoleDependentData<QString> unifiedPackagesCacheLocation;
};

} // namespace BramoInstaller::DataModel
