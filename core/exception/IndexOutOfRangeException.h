/*
 * Derives straight from CoreException, so handlers for ArgumentException or LogicErrorException
 * miss it.
 */
#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(IndexOutOfRangeException, CoreException)

} // namespace BramoInstaller::Core
