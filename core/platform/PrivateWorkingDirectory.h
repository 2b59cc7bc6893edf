#pragma once

#include <QString>

#include <functional>

namespace BramoInstaller::Platform {

/// A working directory of one thread's own. Work that must address files relative to a folder (so that
/// no path above the folder is walked again for every file) runs on a thread whose working directory
/// and umask are separate from the rest of the process, so changing them there moves nothing for
/// other threads.
class PrivateWorkingDirectory
{
public:
    /// Runs work on a new thread with its own working directory, starting as the process's, and waits for
    /// it. An exception from work is rethrown here; CoreException when the thread cannot be separated.
    static void Run(const std::function<void()>& work);
    /// Changes the calling thread's working directory. False on failure and outside Run, so that the
    /// directory of the whole process is never moved by mistake.
    static bool Change(const QString& path);
};

} // namespace BramoInstaller::Platform
