#pragma once

#include <QString>

namespace BramoInstaller::Bootstrapper {

/// The SHA-256 of the running program's own file, taken once at start-up, before anything relaunches
/// it. The elevated relaunch and the display probe start the program file again; they first check that
/// the file is still the one that started, so a program swapped in the meantime is never run elevated.
class ProgramIntegrity
{
public:
    /// Hashes the file now; a later Record replaces the earlier one. False when it cannot be read.
    static bool Record(const QString& programPath);
    /// True when a checksum was recorded for this path and the file still matches it. Never throws.
    static bool Verify(const QString& programPath);
};

} // namespace BramoInstaller::Bootstrapper
