#pragma once

namespace BramoInstaller::Core::CommandLine {
class BootstrapperInstallerCommandLineParser;
}

namespace BramoInstaller::Core {
class LogNamingPolicyUnified;
}

namespace BramoInstaller::Bootstrapper {

class ApplicationHolder;

/// The bootstrapper's run: log, the two passes over the command line, console or window application,
/// the run flow; the result is the process exit code. Runs once per process.
int RunBootstrapper(int argc, char** argv);

/// True when any of "silent", "cli", "show-bramo-ulvenor-consent", "list-components", "list-instances",
/// "list-products" is set.
bool IsConsoleMode(const Core::CommandLine::BootstrapperInstallerCommandLineParser& parser);

/// The run flow after the application exists; its exit code.
int RunBootstrapperFlow(ApplicationHolder& holder, int argc, char** argv);

/// The "--detect-display" probe: 0 when a window application has a screen; throws otherwise.
int DetectDisplay(ApplicationHolder& holder);

/// The naming policy of the bootstrapper's log, prefix "bootstrapper".
Core::LogNamingPolicyUnified& LogPolicy();

} // namespace BramoInstaller::Bootstrapper
