#pragma once

namespace BramoInstaller::Platform {

/// The mask every file and folder a program creates goes through.
class FileCreationMask
{
public:
    /// Makes folders 0755, files 0644 and executables 0755 whatever mask the program was started with:
    /// a program that installs for others never leaves what it made writable by them, nor (with a
    /// narrow inherited mask) unreadable to the users it installs for.
    static void UseInstallationDefault();
};

} // namespace BramoInstaller::Platform
