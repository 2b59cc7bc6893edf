#pragma once

namespace BramoInstaller::Core {
class CoreException;
}

namespace BramoInstaller::PackageManager::Sequence {

/// Throws the install-unit class that stands for a unit's failure, with its message unchanged: argument,
/// file-not-found, IO, data-integrity, malformed-package and reboot-required failures keep their kind,
/// any other core exception becomes InstallUnitProcessingStepException.
[[noreturn]] void ThrowAsInstallUnitFailure(const Core::CoreException& failure);

} // namespace BramoInstaller::PackageManager::Sequence
