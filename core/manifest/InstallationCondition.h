#pragma once

#include "core/manifest/Condition.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/SupportedIDE.h"
#include "core/manifest/SupportedOperatingSystem.h"

#include <QList>

namespace BramoInstaller::DataModel {

class InstallationCondition;
InstallationCondition DeserializeInstallationCondition(const Core::Json::JsonObject& object);

/// What a unified package requires of the machine besides its expression (empty when none applies):
/// administrator rights, operating systems, IDEs and host architectures. Filled by the manifest readers.
class InstallationCondition : public Condition
{
public:
    InstallationCondition() = default;
    InstallationCondition(const InstallationCondition& other) = default;
    InstallationCondition(InstallationCondition&& other) = default;
    InstallationCondition& operator=(const InstallationCondition& other) = default;
    InstallationCondition& operator=(InstallationCondition&& other) = default;
    ~InstallationCondition() override;

    SupportedOperatingSystem GetSupportedOperatingSystem() const { return supportedOperatingSystem; }
    QList<HostArchitecture> GetSupportedHostArchitectures() const { return supportedHostArchitectures; }
    QList<SupportedIDE> GetSupportedIDEs() const { return supportedIDEs; }
    bool GetRequireAdminRights() const { return requireAdminRights; }

protected:
    void SetSupportedOperatingSystem(const SupportedOperatingSystem& value)
    {
        supportedOperatingSystem = value;
    }
    /// An architecture already listed is dropped with a warning.
    void PushBackSupportedHostArchitecture(const HostArchitecture& architecture);
    /// The same IDE with an equal range as a listed one is dropped with a warning.
    void PushBackSupportedIDE(const SupportedIDE& ide);
    void SetRequireAdminRights(const bool& value) { requireAdminRights = value; }

private:
    friend InstallationCondition DeserializeInstallationCondition(const Core::Json::JsonObject& object);

    SupportedOperatingSystem supportedOperatingSystem;
    QList<HostArchitecture> supportedHostArchitectures;
    QList<SupportedIDE> supportedIDEs;
    bool requireAdminRights = false;
};

} // namespace BramoInstaller::DataModel
