#pragma once

#include "core/manifest/RoleDependentData.h"

#include <QString>

namespace BramoInstaller::DataModel {

class InstallationDirectory;
InstallationDirectory DeserializeInstallationDirectory(const Core::Json::JsonObject& object);

/// Where a package is installed: one role-dependent path per operating system, the characters that a
/// chosen path must not contain, and the fixed flag. Texts are kept exactly as the manifest writes them;
/// the installing code resolves metavariables and applies the restrictions.
class InstallationDirectory
{
public:
    InstallationDirectory() = default;

    QString GetId() const { return id; }
    RoleDependentData<QString> GetLinuxPath() const { return linuxPath; }
    RoleDependentData<QString> GetMacPath() const { return macPath; }
    RoleDependentData<QString> GetWindowsPath() const { return windowsPath; }
    /// The path of the running system when the manifest gives one for it (either role set), else the
    /// Windows path, so manifests written for Windows only stay usable.
    RoleDependentData<QString> GetPath() const;
    /// The restrictions of the running system when the manifest gives them, else the Windows ones.
    QString GetPathRestrictions() const;
    bool GetFixed() const { return fixed; }

    /// Checked with ValidateId.
    void SetId(const QString& newId);
    /// Sets the restrictions of the running system, so GetPathRestrictions answers them from now on.
    void SetPathRestrictions(const QString& symbols);

protected:
    void SetLinuxPath(const RoleDependentData<QString>& path) { linuxPath = path; }
    void SetMacPath(const RoleDependentData<QString>& path) { macPath = path; }
    void SetWindowsPath(const RoleDependentData<QString>& path) { windowsPath = path; }
    void SetLinuxPathRestrictions(const QString& symbols) { linuxPathRestrictions = symbols; }
    void SetMacPathRestrictions(const QString& symbols) { macPathRestrictions = symbols; }
    void SetWindowsPathRestrictions(const QString& symbols) { windowsPathRestrictions = symbols; }
    void SetFixed(const bool& newFixed) { fixed = newFixed; }

private:
    friend InstallationDirectory DeserializeInstallationDirectory(const Core::Json::JsonObject& object);

    QString id;
    RoleDependentData<QString> linuxPath;
    RoleDependentData<QString> macPath;
    RoleDependentData<QString> windowsPath;
    QString linuxPathRestrictions;
    QString macPathRestrictions;
    QString windowsPathRestrictions;
    bool fixed = false;
};

} // namespace BramoInstaller::DataModel
