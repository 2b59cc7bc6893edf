/*
 * Code 34 must stay this class's index in ThrowByType's table; it is distinct from 7, the general
 * MalformedPackageException.
 */
#include "core/exception/InstallUnitProcessingStepMalformedPackageException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallUnitProcessingStepMalformedPackageException, InstallUnitProcessingStepException,
                       34)

} // namespace BramoInstaller::Core
