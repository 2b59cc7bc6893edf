/*
 * Code 35 must stay this class's index in ThrowByType's table, where it is the last entry.
 */
#include "core/exception/InstallUnitProcessingStepRebootRequiredException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallUnitProcessingStepRebootRequiredException, InstallUnitProcessingStepException,
                       35)

} // namespace BramoInstaller::Core
