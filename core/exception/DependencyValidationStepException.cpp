/*
 * Code 22 must stay the index of DependencyValidationStepException in ThrowByType's table.
 */
#include "core/exception/DependencyValidationStepException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(DependencyValidationStepException, PackageManagerException, 22)

} // namespace BramoInstaller::Core
