#pragma once

#include "core/utils/IWindowsInstallerBase.h"

namespace BramoInstaller::Core::Utils {

/// The status and status message of IWindowsInstallerBase as two fields.
class WindowsInstallerBase : public virtual IWindowsInstallerBase
{
public:
    int GetStatus() const override { return status; }
    QString GetStatusMessage() const override { return statusMessage; }

protected:
    void SetStatus(qint32 value, const QString& message)
    {
        status = value;
        statusMessage = message;
    }

private:
    qint32 status = 0;
    QString statusMessage;
};

} // namespace BramoInstaller::Core::Utils
