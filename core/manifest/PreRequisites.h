#pragma once

#include "core/manifest/BlockingProcess.h"
#include "core/manifest/CustomPreRequisite.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/NativeDependency.h"
#include "core/manifest/PreRequisiteMessage.h"
#include "core/manifest/SupportedIDE.h"
#include "core/manifest/SupportedOperatingSystem.h"

#include <QList>
#include <QMap>
#include <QString>

namespace BramoInstaller::DataModel {

class PreRequisites;
PreRequisites DeserializePreRequisites(const Core::Json::JsonObject& object);

/// Everything that must hold before a package, the installer or the bootstrapper is used: rights, a
/// temporary folder, operating systems, architectures and IDEs, processes and Visual Studio releases that
/// must not run, file systems to refuse, custom checks, native packages, and the texts shown for each
/// prerequisite. The prerequisite engine reads it. Filled by the manifest readers.
class PreRequisites
{
public:
    PreRequisites() = default;

    SupportedOperatingSystem GetSupportedOperatingSystem() const { return supportedOperatingSystem; }
    QList<HostArchitecture> GetSupportedHostArchitectures() const { return supportedHostArchitectures; }
    QList<SupportedIDE> GetSupportedIDEs() const { return supportedIDEs; }
    QList<IDE> GetVisualStudioRunning() const { return visualStudioRunning; }
    QList<BlockingProcess> GetBlockingProcesses() const { return blockingProcesses; }
    bool GetRequireAdminRights() const { return requireAdminRights; }
    bool GetRequireTempFolder() const { return requireTempFolder; }
    QList<PreRequisiteMessage> GetMessages() const { return messages; }
    /// The messages by id, built on each call.
    QMap<QString, PreRequisiteMessage> GetMessagesMap() const;
    QList<QString> GetDisableChildPreRequisites() const { return disableChildPreRequisites; }
    QList<CustomPreRequisite> GetCustomPreRequisites() const { return customPreRequisites; }
    QList<FileSystemType> GetUnsupportedFileSystems() const { return unsupportedFileSystems; }
    QList<NativeDependency> GetNativeDependencies() const { return nativeDependencies; }

protected:
    // The appenders below drop a value already listed, with a warning; an IDE counts as listed when both
    // the IDE and the range are equal, a message when its id is.
    void SetSupportedOperatingSystem(const SupportedOperatingSystem& value)
    {
        supportedOperatingSystem = value;
    }
    void PushBackSupportedHostArchitecture(HostArchitecture architecture);
    void PushBackSupportedIDE(const SupportedIDE& ide);
    void PushBackVisualStudioRunning(IDE ide);
    void PushBackBlockingProcess(BlockingProcess process) { blockingProcesses.append(process); }
    void SetRequireAdminRights(const bool& value) { requireAdminRights = value; }
    void SetRequireTempFolder(const bool& value) { requireTempFolder = value; }
    void PushBackMessage(PreRequisiteMessage message);
    void PushBackDisableChildPreRequisite(const QString& id);
    void PushBackCustomPreRequisite(const CustomPreRequisite& custom) { customPreRequisites.append(custom); }
    void PushBackUnsupportedFileSystem(FileSystemType type) { unsupportedFileSystems.append(type); }
    void PushBackNativeDependency(const NativeDependency& dependency)
    {
        nativeDependencies.append(dependency);
    }

private:
    friend PreRequisites DeserializePreRequisites(const Core::Json::JsonObject& object);

    SupportedOperatingSystem supportedOperatingSystem;
    QList<HostArchitecture> supportedHostArchitectures;
    QList<SupportedIDE> supportedIDEs;
    QList<IDE> visualStudioRunning;
    QList<BlockingProcess> blockingProcesses;
    bool requireAdminRights = false;
    bool requireTempFolder = false;
    QList<PreRequisiteMessage> messages;
    QList<QString> disableChildPreRequisites;
    QList<CustomPreRequisite> customPreRequisites;
    QList<FileSystemType> unsupportedFileSystems;
    QList<NativeDependency> nativeDependencies;
};

} // namespace BramoInstaller::DataModel
