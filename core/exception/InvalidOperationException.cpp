/*
 * Code 2 must stay the index of InvalidOperationException in ThrowByType's table.
 */
#include "core/exception/InvalidOperationException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InvalidOperationException, CoreException, 2)

} // namespace BramoInstaller::Core
