#pragma once

class QString;

namespace BramoInstaller::Core {
class LogNamingPolicyUnified;
}

namespace BramoInstaller::PackageManager {

/// The name of the lock file that keeps one package-manager run per user.
extern const char* const LockFileName;

/// One package-manager run: log, single-instance lock, command line, processor; the result is the
/// process exit code (a Core::ReturnCode). Runs once per process.
int RunPackageManager(int argc, char** argv);

/// The naming policy of the package-manager log, shared by the entry, the processor and the log.
Core::LogNamingPolicyUnified& LogPolicy();

} // namespace BramoInstaller::PackageManager
