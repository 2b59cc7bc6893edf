#include "core/manifest/InstallationDirectory.h"

#include "core/manifest/FieldChecks.h"
#include "core/manifest/RunningSystemMember.h"

namespace BramoInstaller::DataModel {

RoleDependentData<QString> InstallationDirectory::GetPath() const
{
    return Detail::SelectRunningSystemMember(linuxPath, macPath, windowsPath);
}

QString InstallationDirectory::GetPathRestrictions() const
{
    return Detail::SelectRunningSystemMember(linuxPathRestrictions, macPathRestrictions,
                                             windowsPathRestrictions);
}

void InstallationDirectory::SetPathRestrictions(const QString& symbols)
{
    Detail::SetRunningSystemMember(linuxPathRestrictions, macPathRestrictions, windowsPathRestrictions,
                                   symbols);
}

void InstallationDirectory::SetId(const QString& newId)
{
    ValidateId(newId);
    id = newId;
}

} // namespace BramoInstaller::DataModel
