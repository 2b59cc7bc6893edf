/*
 * Derives straight from CoreException and is unrelated to the standard library's std::logic_error.
 */
#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(LogicErrorException, CoreException)

} // namespace BramoInstaller::Core
