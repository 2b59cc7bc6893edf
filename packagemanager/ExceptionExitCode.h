#pragma once

#include "core/types/CoreEnums.h"

namespace BramoInstaller::PackageManager {

/// Reports the exception being handled ("Error: <message>" on standard error and in the log) and answers
/// the exit code of its class. Call it only from inside a catch block. The most derived classes are tried
/// first, so a subclass never falls into the code of its base; anything unknown answers Error.
Core::ReturnCode ReportCurrentException();

} // namespace BramoInstaller::PackageManager
