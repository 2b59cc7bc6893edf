/*
 * Code 31 must stay the index of this class in ThrowByType's table.
 */
#include "core/exception/InstallUnitProcessingStepIOException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallUnitProcessingStepIOException, InstallUnitProcessingStepException, 31)

} // namespace BramoInstaller::Core
