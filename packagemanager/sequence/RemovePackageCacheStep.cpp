#include "packagemanager/sequence/RemovePackageCacheStep.h"

#include "core/log/Log.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/sequence/PackageCacheFolders.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManager::Sequence {

RemovePackageCacheStep::RemovePackageCacheStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void RemovePackageCacheStep::Execute()
{
    Core::LogInfo(QStringLiteral("Starting step '%1'.").arg(name));
    const QString cache = data->GetUnifiedPackageCachePath();
    const QString cacheFolder = GetPackageCacheFolder(data);
    Core::LogInfo(
        QStringLiteral("<RemovePackageCacheStep>: Unified package cache location is '%1'.").arg(cacheFolder));
    if (data->IsRegisteredUnderAnotherProduct(data->GetInstallStatus())) {
        Core::LogDebug(
            QStringLiteral("Component detected as registered under another product, skip for removal"));
        return;
    }
    if (!QFileInfo::exists(cacheFolder)) {
        Core::LogInfo(QStringLiteral("<RemovePackageCacheStep>: '%1' does not exist.").arg(cacheFolder));
    } else if (!RemoveFolderTree(cacheFolder, data->GetRemovalBackup())) {
        Core::LogError(QStringLiteral("<RemovePackageCacheStep>: failed to remove '%1' ").arg(cacheFolder));
    } else {
        Core::LogInfo(QStringLiteral("<RemovePackageCacheStep>: '%1' is removed.").arg(cacheFolder));
    }
    Core::LogInfo(QStringLiteral("<RemovePackageCacheStep>: try to remove '%1'.").arg(cache));
    if (QDir().rmdir(cache)) {
        Core::LogInfo(QStringLiteral("<RemovePackageCacheStep>: '%1' is removed.").arg(cache));
    }
    Core::LogInfo(QStringLiteral("Step '%1' completed.").arg(name));
}

} // namespace BramoInstaller::PackageManager::Sequence
