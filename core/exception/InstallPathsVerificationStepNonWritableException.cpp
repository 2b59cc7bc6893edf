/*
 * Code 25 must stay this class's index in ThrowByType's table; handlers for
 * InstallPathsVerificationStepException catch it too.
 */
#include "core/exception/InstallPathsVerificationStepNonWritableException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallPathsVerificationStepNonWritableException,
                       InstallPathsVerificationStepException, 25)

} // namespace BramoInstaller::Core
