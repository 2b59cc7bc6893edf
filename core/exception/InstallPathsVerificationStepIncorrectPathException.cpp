/*
 * Code 24 must stay this class's index in ThrowByType's table, right after its base at 23.
 */
#include "core/exception/InstallPathsVerificationStepIncorrectPathException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallPathsVerificationStepIncorrectPathException,
                       InstallPathsVerificationStepException, 24)

} // namespace BramoInstaller::Core
