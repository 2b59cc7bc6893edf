#include "core/instances/InstallerInstance.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/utils/PathUtils.h"

namespace BramoInstaller::Core::Utils {

InstallerInstance::InstallerInstance(const QString& instanceId) : BaseInstance(instanceId) {}

QString InstallerInstance::GetInstallerCacheFolder() const
{
    if (IsDefaultInstance()) {
        return installerCacheFolder.path();
    }
    if (!IsUsableId(GetId())) {
        LogError(QStringLiteral("Instance id '%1' cannot name an instance folder").arg(GetId()));
        return QString();
    }
    return CombinePaths(installerCacheFolder.path(), Constants::InstancesFolderName, GetId());
}

QString InstallerInstance::GetDownloadCacheFolder() const
{
    return downloadCacheFolder.path();
}

} // namespace BramoInstaller::Core::Utils
