#pragma once

namespace BramoInstaller::Core::Stat {

/// The user's answer to the usage-data consent question, as the installer keeps it (same values as the
/// installer's own consent enumeration, so it converts with a cast).
enum class ConsentStatus : int
{
    Unknown = 0,
    Yes = 1,
    No = 2,
};

} // namespace BramoInstaller::Core::Stat
