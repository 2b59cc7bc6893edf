#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core {

/// Throws a new exception of the class whose type code is given, built from the message alone.
/// An unknown code throws CoreException "Unknown exception type: <code>".
[[noreturn]] void ThrowByType(ExceptionType type, const QString& message);

} // namespace BramoInstaller::Core
