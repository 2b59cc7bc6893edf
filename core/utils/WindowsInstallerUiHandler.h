#pragma once

#include "core/utils/MsiResult.h"

namespace BramoInstaller::Core::Utils {

/// The external user-interface handler that the installer calls of WindowsInstaller install: it turns each
/// Windows Installer message into a message code and fields for the WindowsInstallerMessageHandler given as
/// context, and answers what its callback answers. Kinds without a code (resolve source, common data and
/// the others) answer 0 without a call.
class WindowsInstallerUiHandler
{
public:
    /// Message codes the callback receives.
    enum Code : int
    {
        ActionStart = 0,
        Progress = 1,
        ActionData = 2,
        FatalExit = 3,
        Error = 4,
        Question = 5,
        Warning = 6,
        User = 7,
        Info = 8,
        FilesInUse = 9,
        RestartManagerFilesInUse = 10,
        InstallStart = 13,
        InstallEnd = 14,
        Result = 15,
    };

    /// The message kinds the handler is installed for.
    static constexpr quint32 MessageFilter = 0x02007FFF;

    /// context is the WindowsInstallerMessageHandler (may be null); the record stays the installer's.
    static int Handle(void* context, quint32 messageType, MSIHANDLE record);
};

} // namespace BramoInstaller::Core::Utils
