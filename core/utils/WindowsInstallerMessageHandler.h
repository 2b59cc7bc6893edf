#pragma once

#include <QString>
#include <QVector>

namespace BramoInstaller::Core::Utils {

/// Where a Windows Installer run reports its messages: the callback gets the user pointer, the message
/// code and the message fields, and answers what goes back to the installer. A null callback reports nothing.
struct WindowsInstallerMessageHandler
{
    using Callback = int (*)(void* user, int code, const QVector<QString>* fields);

    Callback callback = nullptr;
    void* user = nullptr;
};

} // namespace BramoInstaller::Core::Utils
