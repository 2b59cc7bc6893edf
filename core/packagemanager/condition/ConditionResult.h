#pragma once

namespace BramoInstaller::PackageManagerCommon {

/// The outcome of one condition of a package.
enum class ConditionResult : int
{
    NoCondition = 0,
    Error = 1,
    True = 2,
    False = 3,
};

} // namespace BramoInstaller::PackageManagerCommon
