/*
 * Derives from the step's exception, so a handler for RebootRequiredException misses it.
 */
#pragma once

#include "core/exception/InstallUnitProcessingStepException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(InstallUnitProcessingStepRebootRequiredException, InstallUnitProcessingStepException)

} // namespace BramoInstaller::Core
