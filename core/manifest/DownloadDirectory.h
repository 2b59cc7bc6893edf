#pragma once

#include "core/manifest/RoleDependentData.h"

namespace BramoInstaller::DataModel {

class DownloadDirectory;
DownloadDirectory DeserializeDownloadDirectory(const Core::Json::JsonObject& object);

/// Where a package's downloads go: one role-dependent path per operating system.
class DownloadDirectory
{
public:
    DownloadDirectory() = default;

    RoleDependentData<QString> GetLinuxPath() const { return linuxPath; }
    RoleDependentData<QString> GetMacPath() const { return macPath; }
    RoleDependentData<QString> GetWindowsPath() const { return windowsPath; }
    /// The path of the running system when the manifest gives one for it (either role set), else the
    /// Windows path.
    RoleDependentData<QString> GetPath() const;

protected:
    void SetLinuxPath(const RoleDependentData<QString>& path) { linuxPath = path; }
    void SetMacPath(const RoleDependentData<QString>& path) { macPath = path; }
    void SetWindowsPath(const RoleDependentData<QString>& path) { windowsPath = path; }

private:
    friend DownloadDirectory DeserializeDownloadDirectory(const Core::Json::JsonObject& object);

    RoleDependentData<QString> linuxPath;
    RoleDependentData<QString> macPath;
    RoleDependentData<QString> windowsPath;
};

} // namespace BramoInstaller::DataModel
