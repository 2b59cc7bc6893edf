/*
 * Handlers for CustomActionStepException and PackageManagerException catch this class too.
 */
#pragma once

#include "core/exception/CustomActionStepException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(CustomActionStepPrepareException, CustomActionStepException)

} // namespace BramoInstaller::Core
