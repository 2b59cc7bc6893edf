/*
 * Derives from the step's exception, so a handler for IO::IOException misses it.
 */
#pragma once

#include "core/exception/InstallUnitProcessingStepException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(InstallUnitProcessingStepIOException, InstallUnitProcessingStepException)

} // namespace BramoInstaller::Core
