#include "packagemanager/sequence/CreatePackageCacheStep.h"

#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/sequence/PackageCacheFolders.h"

#include <QFileInfo>

namespace BramoInstaller::PackageManager::Sequence {

namespace {
const QString CachedManifestName = QStringLiteral("manifest.json");
}

CreatePackageCacheStep::CreatePackageCacheStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void CreatePackageCacheStep::Execute()
{
    Core::LogInfo(QStringLiteral("Starting step '%1'.").arg(name));
    const auto manifest = data->GetUnifiedPackageManifest();
    const QString manifestPath = data->GetUnifiedPackageManifestPath();
    const QString packageFolder = QFileInfo(manifestPath).absolutePath();
    const QString cacheFolder = GetPackageCacheFolder(data);
    Core::LogInfo(
        QStringLiteral("<CreatePackageCacheStep>: Unified package cache location is '%1'.").arg(cacheFolder));
    // The manifest is kept under the one name a later run looks for, whatever the package folder calls it.
    const QString cachedManifest = Core::Utils::CombinePaths(cacheFolder, CachedManifestName);
    Core::Utils::CopyFileQ(manifestPath, cachedManifest, true);
    Core::Utils::CopyFileQ(Core::Utils::GetSignatureFilePath(manifestPath),
                           Core::Utils::GetSignatureFilePath(cachedManifest), true);
    for (const DataModel::Payload& payload : manifest->GetPayloads()) {
        if (payload.GetCache()) {
            Core::Utils::CopyFileQ(Core::Utils::CombinePaths(packageFolder, payload.GetFileName()),
                                   Core::Utils::CombinePaths(cacheFolder, payload.GetFileName()), true);
        }
    }
    Core::LogInfo(QStringLiteral("Step '%1' completed.").arg(name));
}

void CreatePackageCacheStep::Rollback()
{
    Core::LogInfo(QStringLiteral("Starting step '%1' rollback.").arg(name));
    const QString cacheFolder = GetPackageCacheFolder(data);
    Core::LogInfo(
        QStringLiteral("<CreatePackageCacheStep>: unified package cache location is '%1'.").arg(cacheFolder));
    if (!QFileInfo::exists(cacheFolder)) {
        Core::LogInfo(QStringLiteral("<CreatePackageCacheStep>: '%1' does not exist.").arg(cacheFolder));
    } else if (!RemoveFolderTree(cacheFolder)) {
        Core::LogError(QStringLiteral("<CreatePackageCacheStep>: failed to remove '%1' ").arg(cacheFolder));
    } else {
        Core::LogInfo(QStringLiteral("<CreatePackageCacheStep>: '%1' is removed.").arg(cacheFolder));
    }
    Core::LogInfo(QStringLiteral("Step '%1' rollback completed.").arg(name));
}

} // namespace BramoInstaller::PackageManager::Sequence
