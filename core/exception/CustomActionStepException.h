/*
 * Handlers for PackageManagerException catch a CustomActionStepException too.
 */
#pragma once

#include "core/exception/PackageManagerException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(CustomActionStepException, PackageManagerException)

} // namespace BramoInstaller::Core
