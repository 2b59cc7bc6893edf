#pragma once

#include "core/manifest/RoleDependentData.h"

#include <QtGlobal>

// Records that keep one member per operating system answer the running system's member when the manifest
// gives it, and the Windows member otherwise: manifests written for Windows alone stay usable everywhere,
// and manifests that care can say where they install on this system.
namespace BramoInstaller::DataModel::Detail {

inline bool IsGiven(const QString& text)
{
    return !text.isEmpty();
}

inline bool IsGiven(const RoleDependentData<QString>& data)
{
    return !data.GetPerMachine().isEmpty() || !data.GetPerUser().isEmpty();
}

template <typename T>
const T& SelectRunningSystemMember(const T& linuxMember, const T& macMember, const T& windowsMember)
{
#if defined(Q_OS_LINUX)
    Q_UNUSED(macMember);
    return IsGiven(linuxMember) ? linuxMember : windowsMember;
#elif defined(Q_OS_MACOS)
    Q_UNUSED(linuxMember);
    return IsGiven(macMember) ? macMember : windowsMember;
#else
    Q_UNUSED(linuxMember);
    Q_UNUSED(macMember);
    return windowsMember;
#endif
}

} // namespace BramoInstaller::DataModel::Detail
