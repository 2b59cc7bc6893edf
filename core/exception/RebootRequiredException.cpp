/*
 * Code 3 must stay the index of RebootRequiredException in ThrowByType's table.
 */
#include "core/exception/RebootRequiredException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(RebootRequiredException, CoreException, 3)

} // namespace BramoInstaller::Core
