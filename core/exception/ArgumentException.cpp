/*
 * Code 1 must stay the index of ArgumentException in ThrowByType's table.
 */
#include "core/exception/ArgumentException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(ArgumentException, CoreException, 1)

} // namespace BramoInstaller::Core
