#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// Something that reports how its Windows Installer work went: a status (0 fine, negative a failure) and
/// its message.
class IWindowsInstallerBase
{
public:
    virtual ~IWindowsInstallerBase() = default;
    virtual int GetStatus() const = 0;
    virtual QString GetStatusMessage() const = 0;
};

} // namespace BramoInstaller::Core::Utils
