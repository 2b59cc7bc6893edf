#pragma once

namespace BramoInstaller::Core {

/// Mervik's exit code for a package operation it completed and that a restart of the machine finishes (a
/// Windows Installer package that scheduled the restart). It lies outside ReturnCode on purpose: every
/// package-manager code there names a failure, and 22
/// (PackageManagerInstallUnitProcessingRebootRequiredError) a unit's restart request after which the package
/// was rolled back. 102 is what package managers on Linux commonly answer for a finished installation that
/// needs a reboot.
constexpr int PackageManagerRestartRequiredExitCode = 102;

} // namespace BramoInstaller::Core
