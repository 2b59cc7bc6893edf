#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// Where machine-wide state lives. Every machine-wide location is below the system root, which the
/// environment variable BRAMO_SYSTEM_ROOT moves (default "/"), so the programs and their tests can run
/// unprivileged in a temporary folder.
class SystemRoots
{
public:
    /// The system root as a clean absolute path without a trailing separator ("" for "/").
    static QString Root();
    /// A path below the system root: Below("var/lib") is "<root>/var/lib".
    static QString Below(const QString& relative);
    /// Machine-wide named locks: "<root>/var/lock/bramo".
    static QString MachineLocksDir();
    /// Per-user named locks: XDG_RUNTIME_DIR, or the temporary folder when it is not set.
    static QString UserLocksDir();
};

} // namespace BramoInstaller::Platform
