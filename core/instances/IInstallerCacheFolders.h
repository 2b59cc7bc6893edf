#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// The installer's folders of an instance.
class IInstallerCacheFolders
{
public:
    virtual ~IInstallerCacheFolders() = default;
    virtual QString GetInstallerCacheFolder() const = 0;
    virtual QString GetDownloadCacheFolder() const = 0;
};

} // namespace BramoInstaller::Core::Utils
