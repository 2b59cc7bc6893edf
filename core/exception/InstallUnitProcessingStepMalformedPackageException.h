/*
 * Derives from the step's exception, so a handler for MalformedPackageException misses it.
 */
#pragma once

#include "core/exception/InstallUnitProcessingStepException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(InstallUnitProcessingStepMalformedPackageException,
                        InstallUnitProcessingStepException)

} // namespace BramoInstaller::Core
