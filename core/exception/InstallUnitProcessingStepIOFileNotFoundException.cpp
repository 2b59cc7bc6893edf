/*
 * Code 32 must stay this class's index in ThrowByType's table; handlers for
 * InstallUnitProcessingStepIOException miss it, as both are siblings.
 */
#include "core/exception/InstallUnitProcessingStepIOFileNotFoundException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallUnitProcessingStepIOFileNotFoundException, InstallUnitProcessingStepException,
                       32)

} // namespace BramoInstaller::Core
