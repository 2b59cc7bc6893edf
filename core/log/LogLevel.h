#pragma once

namespace BramoInstaller::Core {

/// Levels of the write functions; printed as "DEBUG", "MESSAGE", "WARNING" and "ERROR".
enum class LogLevel : int
{
    Debug = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
};

} // namespace BramoInstaller::Core
