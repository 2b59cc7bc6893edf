#pragma once

#include <QString>
#include <QStringList>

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
    /// Folders of caches on this machine that may hold copies of the package's payloads (the installer
    /// cache's folder of the package, Mervik's package cache), tried after the local source.
    QStringList cachedCopyDirectories;
    /// The installer cache's folder of the package when the run mends the copies there; empty otherwise.
    QString mendedDirectory;
    /// Not owned: the sequence that holds the request keeps the manifest alive for the collection.
    const DataModel::UnifiedPackageManifest* manifest = nullptr;
    /// Only the payloads marked for the package cache are collected.
    bool cacheOnly = false;
    /// The operation needs none of the package's payloads (an archive's removal reads its extracted-file
    /// list): only the manifest files are collected.
    bool withoutPayloads = false;
};

} // namespace BramoInstaller::InstallClient
