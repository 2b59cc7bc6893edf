#include "core/instances/PackageManagerInstance.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/utils/PathUtils.h"

namespace BramoInstaller::Core::Utils {

namespace {

bool RefuseUnusableId(const QString& id)
{
    if (BaseInstance::IsUsableId(id)) {
        return false;
    }
    LogError(QStringLiteral("Instance id '%1' cannot name an instance folder").arg(id));
    return true;
}

} // namespace

PackageManagerInstance::PackageManagerInstance(const QString& instanceId) : BaseInstance(instanceId) {}

QString PackageManagerInstance::GetCacheDatabasePath() const
{
    if (IsDefaultInstance()) {
        return cacheDatabaseFile.filePath();
    }
    if (RefuseUnusableId(GetId())) {
        return QString();
    }
    return CombinePaths(cacheDatabaseFile.path(), Constants::InstancesFolderName, GetId(),
                        cacheDatabaseFile.fileName());
}

QString PackageManagerInstance::GetCacheFolder() const
{
    if (IsDefaultInstance()) {
        return cacheFolder.path();
    }
    if (RefuseUnusableId(GetId())) {
        return QString();
    }
    const QFileInfo folder(cacheFolder.path());
    return CombinePaths(folder.path(),
                        CombinePaths(Constants::InstancesFolderName, GetId(), folder.fileName()));
}

} // namespace BramoInstaller::Core::Utils
