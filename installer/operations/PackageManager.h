#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {
class PackageManagerManifest;
class UnifiedPackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::Core::Utils {
class PackageManagerInstance;
} // namespace BramoInstaller::Core::Utils

namespace BramoInstaller::InstallClient {

class Product;

/// The installer engine's handle on the package manager Mervik: the program folder named by the installer
/// manifest's package-manager entry, the signed package-manager manifest there, Mervik's executable and its
/// checksums, and the instance's cache database (created when missing, kept as a read-only object). It
/// starts no process itself: the operations that start Mervik receive the path, checksums and database.
class PackageManager
{
public:
    /// Throws Core::CoreException, after recording the user-visible text as a user-interface error, when
    /// the manifest cannot be loaded, the executable fails its checksum (outside service mode) or the
    /// database folder cannot be made. adminLocations takes the per-machine database and cache whatever
    /// the process's role.
    PackageManager(DataModel::UnifiedPackageManifest* entry,
                   MetaVariables::MetaVariablesManager* metaVariables, const QString& instanceId,
                   bool adminLocations);
    virtual ~PackageManager();
    PackageManager(const PackageManager&) = delete;
    PackageManager& operator=(const PackageManager&) = delete;

    QString GetExecutablePath() const { return executablePath; }
    QList<DataModel::CheckSum> GetExecutableChecksums() const { return executableChecksums; }
    /// Not owned by the caller; opened by whoever queries it.
    PackageManagerCommon::DB::CacheDatabase* GetCacheDatabase() const { return cacheDatabase.get(); }
    QString GetDatabaseLocation() const;
    QString GetUnifiedPackagesCacheLocation() const;
    QString GetLocation() const { return location; }
    /// Marks the product installed when the database holds it, and takes its folder from a single row.
    void CountProductComponents(Product* product);

private:
    QString ResolveLocation(const QString& text) const;
    void LoadManifest(DataModel::UnifiedPackageManifest* entry, bool serviceMode);
    void LocateExecutable(bool serviceMode);
    void PrepareDatabase(bool adminLocations, bool serviceMode);
    /// The outermost folder of the path that does not exist yet; empty when it exists.
    static QString FirstMissingFolder(const QString& folder);
    void DropUnusedInstanceDatabase();
    [[noreturn]] static void FailWithUserInterfaceError(const QString& text, const QString& message);

    std::unique_ptr<DataModel::PackageManagerManifest> manifest;
    MetaVariables::MetaVariablesManager* metaVariables;
    std::unique_ptr<PackageManagerCommon::DB::CacheDatabase> cacheDatabase;
    QString executablePath;
    QList<DataModel::CheckSum> executableChecksums;
    QString location;
    QString instanceId;
    std::unique_ptr<Core::Utils::PackageManagerInstance> instance;
    /// The database this object made for its instance, and the outermost folder made for it.
    QString createdDatabaseFile;
    QString createdDatabaseFolder;
};

} // namespace BramoInstaller::InstallClient
