#pragma once

#include "core/log/SpdlogConfig.h"

namespace BramoInstaller::Core::Database {

/// Whether debug lines reach any log. The row readers write several debug lines per column of every
/// row; they build those lines only when someone will read them.
inline bool IsDebugLogging()
{
    return spdlog::get_level() <= spdlog::level::debug;
}

} // namespace BramoInstaller::Core::Database
