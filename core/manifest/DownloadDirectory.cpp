/*
 * Chooses the running system's download path from the three stored ones through a shared selection
 * helper.
 */
#include "core/manifest/DownloadDirectory.h"

#include "core/manifest/RunningSystemMember.h"

namespace BramoInstaller::DataModel {

RoleDependentData<QString> DownloadDirectory::GetPath() const
{
    return Detail::SelectRunningSystemMember(linuxPath, macPath, windowsPath);
}

} // namespace BramoInstaller::DataModel
