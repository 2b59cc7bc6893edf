/*
 * Code 21 must stay the index of CustomActionStepPrepareException in ThrowByType's table.
 */
#include "core/exception/CustomActionStepPrepareException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(CustomActionStepPrepareException, CustomActionStepException, 21)

} // namespace BramoInstaller::Core
