/*
 * Derives from the step's exception, so a handler for ArgumentException misses it.
 */
#pragma once

#include "core/exception/InstallUnitProcessingStepException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(InstallUnitProcessingStepArgumentException, InstallUnitProcessingStepException)

} // namespace BramoInstaller::Core
