#pragma once

namespace BramoInstaller::PackageManager {

/// The verb of one package-manager run.
enum class RequestedAction : int
{
    None = 0,
    Install = 1,
    Repair = 2,
    Remove = 3,
    Unregister = 4,
    CompleteSession = 5,
};

} // namespace BramoInstaller::PackageManager
