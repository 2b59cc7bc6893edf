/*
 * Code 5 must stay the index of IndexOutOfRangeException in ThrowByType's table.
 */
#include "core/exception/IndexOutOfRangeException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(IndexOutOfRangeException, CoreException, 5)

} // namespace BramoInstaller::Core
