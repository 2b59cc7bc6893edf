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

/// Sets the member that SelectRunningSystemMember answers: the running system's, and when the value is
/// empty also the Windows member that reading would fall back to, so the value read is the value set.
inline void SetRunningSystemMember(QString& linuxMember, QString& macMember, QString& windowsMember,
                                   const QString& value)
{
#if defined(Q_OS_LINUX)
    Q_UNUSED(macMember);
    linuxMember = value;
    if (!IsGiven(value)) {
        windowsMember = value;
    }
#elif defined(Q_OS_MACOS)
    Q_UNUSED(linuxMember);
    macMember = value;
    if (!IsGiven(value)) {
        windowsMember = value;
    }
#else
    Q_UNUSED(linuxMember);
    Q_UNUSED(macMember);
    windowsMember = value;
#endif
}

} // namespace BramoInstaller::DataModel::Detail
