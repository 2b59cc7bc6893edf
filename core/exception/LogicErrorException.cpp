/*
 * Code 4 must stay the index of LogicErrorException in ThrowByType's table.
 */
#include "core/exception/LogicErrorException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(LogicErrorException, CoreException, 4)

} // namespace BramoInstaller::Core
