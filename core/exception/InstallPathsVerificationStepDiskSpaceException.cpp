/*
 * Code 26 must stay this class's index in ThrowByType's table; handlers for
 * InstallPathsVerificationStepException catch it too.
 */
#include "core/exception/InstallPathsVerificationStepDiskSpaceException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallPathsVerificationStepDiskSpaceException, InstallPathsVerificationStepException,
                       26)

} // namespace BramoInstaller::Core
