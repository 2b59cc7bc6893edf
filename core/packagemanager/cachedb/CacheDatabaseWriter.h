#pragma once

#include "core/cachedb/Component.h"
#include "core/cachedb/InstallDir.h"
#include "core/cachedb/PackageRecord.h"

namespace BramoInstaller::PackageManagerCommon::DB {

class CacheDatabase;

/// The package-manager engine's writes to a cache database (which it does not own and must outlive
/// this writer): the rows of a registration, linked in component_owner, and the deletion of those links,
/// after which the schema's triggers remove the rows nothing references any more. Every value is bound,
/// never spliced into SQL. Inserts follow the database's conflict policy (InsertConflictPolicy).
class CacheDatabaseWriter
{
public:
    explicit CacheDatabaseWriter(CacheDatabase& database);

    /// One of Core::Database::InsertConflictPolicy; kept by the database.
    void SetInsertConflictPolicy(int policy);

    void PutComponent(const Component& component);
    void PutInstallDir(const InstallDir& installDir);
    void PutPackage(const PackageRecord& package);
    /// Writes the install directory, the package, the product and the component and links them, all in
    /// one transaction: on any failure none of the rows stays. Throws CoreException, writing nothing, when
    /// the install directory's id is recorded with another folder.
    void PutComponentOwner(const Component& component, const Component& product, const InstallDir& installDir,
                           const PackageRecord& package);
    /// The same without a product; the owner row's product is NULL.
    void PutComponentOwnerWithoutProduct(const Component& component, const InstallDir& installDir,
                                         const PackageRecord& package);
    void DeleteComponentOwner(const Component& component, const Component& product);
    /// Removes every owner row of the component, with or without product.
    void DeleteComponentOwners(const Component& component);

private:
    void Put(const QString& table, const Record& record);
    void PutRecordedInstallDir(const InstallDir& installDir);

    CacheDatabase& database;
};

} // namespace BramoInstaller::PackageManagerCommon::DB
