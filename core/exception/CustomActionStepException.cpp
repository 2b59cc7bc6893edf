/*
 * Code 20 must stay the index of CustomActionStepException in ThrowByType's table.
 */
#include "core/exception/CustomActionStepException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(CustomActionStepException, PackageManagerException, 20)

} // namespace BramoInstaller::Core
