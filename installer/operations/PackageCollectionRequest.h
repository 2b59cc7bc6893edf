#pragma once

#include <QString>

namespace BramoInstaller::DataModel {
class UnifiedPackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

/// One package whose files an operations sequence needs, as the package collector is asked for it.
struct PackageCollectionRequest
{
    /// The operation that waits for the package; reported back with the package's result.
    QString operationId;
    /// A folder that may already hold the package's files; may be empty.
    QString localSourceDirectory;
    /// The folder where the package's files must end up; may be empty.
    QString destinationDirectory;
    /// Not owned: the sequence that holds the request keeps the manifest alive for the collection.
    const DataModel::UnifiedPackageManifest* manifest = nullptr;
    /// Only the payloads marked for the package cache are collected.
    bool cacheOnly = false;
};

} // namespace BramoInstaller::InstallClient
