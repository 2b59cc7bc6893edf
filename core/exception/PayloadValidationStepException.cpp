/*
 * Code 27 must stay the index of PayloadValidationStepException in ThrowByType's table.
 */
#include "core/exception/PayloadValidationStepException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(PayloadValidationStepException, PackageManagerException, 27)

} // namespace BramoInstaller::Core
