/*
 * Derives from the step's exception, so a handler for DataIntegrityViolationException misses it.
 */
#pragma once

#include "core/exception/InstallUnitProcessingStepException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(InstallUnitProcessingStepDataIntegrityViolationException,
                        InstallUnitProcessingStepException)

} // namespace BramoInstaller::Core
