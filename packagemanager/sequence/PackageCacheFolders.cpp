/*
 * Names the package's cache folder, checks that it may be written, and removes folder trees either
 * outright or by way of a removal backup.
 */
#include "packagemanager/sequence/PackageCacheFolders.h"

#include "core/exception/CoreException.h"
#include "core/exception/IOException.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/utils/FileRemover.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/RemovalBackup.h"

#include <QFileInfo>

namespace BramoInstaller::PackageManager::Sequence {

QString GetPackageCacheFolder(const DataManager* data)
{
    const QString cache = data->GetUnifiedPackageCachePath();
    const auto manifest = data->GetUnifiedPackageManifest();
    // Both parts are needed: without the manifest there is no object id, and the joined path would
    // not name a folder of this package.
    if (cache.isEmpty() || !manifest) {
        throw Core::CoreException(QStringLiteral("Unable to resolve unified package cache path."));
    }
    return Core::Utils::CombinePaths(cache, manifest->GetObjectId());
}

void CheckPackageCacheFolder(const QString& cache, const QString& folder)
{
    if (Core::Utils::IsPathMaliciousRecursive(cache) || Core::Utils::HasLinkBelow(cache, folder)) {
        throw Core::IO::IOException(
            QStringLiteral("The package cache folder '%1' is not written: a link stands on its way.")
                .arg(folder));
    }
}

bool RemoveFolderTree(const QString& folder, RemovalBackup* backup)
{
    // With a backup, its own result is returned and nothing is deleted here.
    if (backup) {
        return backup->SetAsideTree(folder);
    }
    Core::Utils::FileRemover remover(folder, {}, 1);
    remover.Remove();
    // Success is judged by what is left on disk. exists() follows links and is false for a link
    // whose target is gone, so isSymLink() is asked as well.
    const QFileInfo info(folder);
    return !info.exists() && !info.isSymLink();
}

} // namespace BramoInstaller::PackageManager::Sequence
