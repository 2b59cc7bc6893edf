#include "core/manifest/InstallationCondition.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

InstallationCondition::~InstallationCondition() = default;

void InstallationCondition::PushBackSupportedHostArchitecture(const HostArchitecture& architecture)
{
    if (supportedHostArchitectures.contains(architecture)) {
        Core::LogWarning(QStringLiteral("<InstallationCondition::PushBackSupportedHostArchitecture>. "
                                        "InstallationCondition already has supportedHostArchitecture [%1]")
                             .arg(static_cast<int>(architecture)));
        return;
    }
    supportedHostArchitectures.append(architecture);
}

void InstallationCondition::PushBackSupportedIDE(const SupportedIDE& ide)
{
    if (ContainsSupportedIDE(supportedIDEs, ide)) {
        Core::LogWarning(
            QStringLiteral("<InstallationCondition::PushBackSupportedIDE>. InstallationCondition "
                           "already has SupportedIDE [%2,%1]")
                .arg(ide.GetVersion().ToString(), QString::number(static_cast<int>(ide.GetIDE()))));
        return;
    }
    supportedIDEs.append(ide);
}

} // namespace BramoInstaller::DataModel
