/*
 * Code 29 must stay the index of InstallUnitProcessingStepException in ThrowByType's table.
 */
#include "core/exception/InstallUnitProcessingStepException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallUnitProcessingStepException, PackageManagerException, 29)

} // namespace BramoInstaller::Core
