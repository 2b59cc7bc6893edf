#pragma once

#include <QString>

namespace BramoInstaller::PackageManager {

/// What a run actually does with the package, derived from the requested action and the package's state.
enum class RealAction : int
{
    None = 0,
    Install = 1,
    Repair = 2,
    Remove = 3,
    RegisterOnly = 4,
    UnRegisterOnly = 5,
    CompleteSession = 6,
};

/// "RealAction::Install" and so on; "RealAction::Unknown" for any other value.
QString RealActionName(RealAction action);

} // namespace BramoInstaller::PackageManager
