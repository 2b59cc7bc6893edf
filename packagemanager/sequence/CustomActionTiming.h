#pragma once

namespace BramoInstaller::PackageManager::Sequence {

/// When a custom-action step runs: before or after the install unit, or in the complete-session run.
enum class CustomActionTiming : int
{
    Pre = 0,
    Post = 1,
    CompleteSession = 2,
};

} // namespace BramoInstaller::PackageManager::Sequence
