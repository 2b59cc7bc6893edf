#pragma once

#include "core/cachedb/CacheDatabase.h"
#include "core/database/SqliteStatement.h"
#include "core/packagemanager/cachedb/CacheDatabaseWriter.h"

#include <QString>

namespace BramoInstaller::TestSupport {

/// A cache database for the filter tests, written with the package-manager engine's own writer as its
/// registration does (rows already present are kept).
class CacheRegistration
{
public:
    explicit CacheRegistration(const QString& path)
        : database(path, PackageManagerCommon::DB::CacheDatabase::Mode::ReadWrite)
    {
        database.Open();
    }

    /// Registers the component (type "component", "product", ...) in the directory as installed by the
    /// product productId 1.0, or without a product when productId is empty (as a product itself is).
    void Register(const QString& id, const QString& version, const QString& language, const QString& type,
                  const QString& directoryId, const QString& directoryPath,
                  const QString& productId = QStringLiteral("product"))
    {
        using namespace PackageManagerCommon::DB;
        const Component component({{"id", id}, {"version", version}, {"language", language}, {"type", type}},
                                  QString());
        const PackageRecord package({{"id", id + "-package"},
                                     {"version", version},
                                     {"installer_id", "installer"},
                                     {"installer_cache_path", "/cache/installer"},
                                     {"download_cache_path", "/cache/downloads"}},
                                    QString());
        const InstallDir directory(directoryId, directoryPath, 0);
        CacheDatabaseWriter writer(database);
        writer.SetInsertConflictPolicy(Core::Database::InsertConflictPolicy::Ignore);
        if (productId.isEmpty()) {
            writer.PutComponentOwnerWithoutProduct(component, directory, package);
            return;
        }
        const Component product(
            {{"id", productId}, {"version", "1.0"}, {"language", ""}, {"type", "product"}}, QString());
        writer.PutComponentOwner(component, product, directory, package);
    }

    PackageManagerCommon::DB::CacheDatabase database;
};

} // namespace BramoInstaller::TestSupport
