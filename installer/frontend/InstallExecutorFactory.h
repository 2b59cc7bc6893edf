#pragma once

#include <QString>

#include <memory>

namespace BramoInstaller::InstallClient {

class InstallExecutor;

/// Decides how this run behaves: checks the detached signature of the installer manifest beside the
/// program (before the command line is read), parses and validates the command line, refuses unknown
/// options, and picks the executor: no-installer mode, service mode, silent, or the GUI once the display
/// probe succeeds. Every refusal is thrown (a CoreException "CommandLineException" for a command-line
/// problem); it never returns an empty pointer.
std::unique_ptr<InstallExecutor> CreateInstallExecutor(int argc, char** argv);

/// Records the chosen user interface in the statistics fields "UIMode", "userInterfaceMode" and
/// "silentConfig".
void RegisterUserInterfaceMode(const QString& mode, const QString& userInterfaceMode, bool silentConfig);

} // namespace BramoInstaller::InstallClient
