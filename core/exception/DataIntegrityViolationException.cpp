/*
 * Code 9 must stay the index of DataIntegrityViolationException in ThrowByType's table.
 */
#include "core/exception/DataIntegrityViolationException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(DataIntegrityViolationException, CoreException, 9)

} // namespace BramoInstaller::Core
