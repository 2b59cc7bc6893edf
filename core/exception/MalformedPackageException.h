/*
 * Derives straight from CoreException, so a handler for DataIntegrityViolationException misses it.
 */
#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(MalformedPackageException, CoreException)

} // namespace BramoInstaller::Core
