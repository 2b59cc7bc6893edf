#pragma once

#include <QString>

namespace BramoInstaller::PackageManager {
class DataManager;
class RemovalBackup;
} // namespace BramoInstaller::PackageManager

namespace BramoInstaller::PackageManager::Sequence {

/// The package's folder in the unified package cache: the cache joined with the manifest's object id.
/// Throws CoreException when the cache path cannot be had or is empty (a relative folder would land
/// wherever the run happens to be).
QString GetPackageCacheFolder(const DataManager* data);

/// Throws IO::IOException unless the folder below the unified package cache may be written: the cache
/// and its parents lead nowhere malicious, and no link stands at the folder or between it and the cache.
/// Mervik makes everything below the cache itself, so a link there was planted to redirect its writes.
void CheckPackageCacheFolder(const QString& cache, const QString& folder);

/// Removes a whole folder tree, or sets it aside in the backup when there is one; true when it is gone
/// afterwards.
bool RemoveFolderTree(const QString& folder, RemovalBackup* backup = nullptr);

} // namespace BramoInstaller::PackageManager::Sequence
