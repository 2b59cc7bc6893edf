#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// The machine's and the user's well-known folders, in their Linux form. Machine-wide folders lie below
/// the system root, which BRAMO_SYSTEM_ROOT moves (default "/"), so that programs and tests can run
/// unprivileged in a temporary folder; per-user folders follow the XDG variables as QStandardPaths does.
/// Add further folders here as the programs need them.
class KnownFolders
{
public:
    /// The system root as a clean absolute path; "/" by default.
    static QString SystemRoot();
    /// Per-machine program data ("ProgramData"): "<root>/var/lib". Installer cache, cache database.
    static QString MachineProgramData();
    /// Per-machine install directories ("Program Files"): "<root>/opt".
    static QString MachineProgramFiles();
    /// Per-user program data ("AppData"): XDG_DATA_HOME, by default "~/.local/share".
    static QString UserData();
};

} // namespace BramoInstaller::Platform
