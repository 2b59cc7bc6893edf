#include "core/manifest/PreRequisites.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

QMap<QString, PreRequisiteMessage> PreRequisites::GetMessagesMap() const
{
    QMap<QString, PreRequisiteMessage> map;
    for (const PreRequisiteMessage& message : messages) {
        map.insert(message.GetId(), message);
    }
    return map;
}

void PreRequisites::PushBackSupportedHostArchitecture(HostArchitecture architecture)
{
    if (supportedHostArchitectures.contains(architecture)) {
        Core::LogWarning(QStringLiteral("<PreRequisites::PushBackSupportedHostArchitecture>. PreRequisites "
                                        "already has supportedHostArchitecture [%1]")
                             .arg(static_cast<int>(architecture)));
        return;
    }
    supportedHostArchitectures.append(architecture);
}

void PreRequisites::PushBackSupportedIDE(const SupportedIDE& ide)
{
    if (ContainsSupportedIDE(supportedIDEs, ide)) {
        Core::LogWarning(
            QStringLiteral(
                "<PreRequisites::PushBackSupportedIDE>. PreRequisites already has SupportedIDE [%2,%1]")
                .arg(ide.GetVersion().ToString(), QString::number(static_cast<int>(ide.GetIDE()))));
        return;
    }
    supportedIDEs.append(ide);
}

void PreRequisites::PushBackVisualStudioRunning(IDE ide)
{
    if (visualStudioRunning.contains(ide)) {
        Core::LogWarning(
            QStringLiteral("<PreRequisites::PushBackVisualStudioRunning>. PreRequisites already has IDE [%1]")
                .arg(static_cast<int>(ide)));
        return;
    }
    visualStudioRunning.append(ide);
}

void PreRequisites::PushBackMessage(PreRequisiteMessage message)
{
    for (const PreRequisiteMessage& existing : messages) {
        if (existing.GetId() == message.GetId()) {
            Core::LogWarning(QStringLiteral("<PreRequisites::PushBackMessage>. PreRequisites already has "
                                            "PreRequisiteMessage [%1]")
                                 .arg(message.GetId()));
            return;
        }
    }
    messages.append(message);
}

void PreRequisites::PushBackDisableChildPreRequisite(const QString& id)
{
    if (disableChildPreRequisites.contains(id)) {
        Core::LogWarning(
            QStringLiteral("<PreRequisites::PushBackDisableChildPreRequisite>. PreRequisites already "
                           "has DisableChildPreRequisite [%1]")
                .arg(id));
        return;
    }
    disableChildPreRequisites.append(id);
}

} // namespace BramoInstaller::DataModel
