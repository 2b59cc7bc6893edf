/*
 * Code 23 must stay the index of InstallPathsVerificationStepException in ThrowByType's table.
 */
#include "core/exception/InstallPathsVerificationStepException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallPathsVerificationStepException, PackageManagerException, 23)

} // namespace BramoInstaller::Core
