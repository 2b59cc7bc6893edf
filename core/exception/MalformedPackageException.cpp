/*
 * Code 7 must stay the index of MalformedPackageException in ThrowByType's table.
 */
#include "core/exception/MalformedPackageException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(MalformedPackageException, CoreException, 7)

} // namespace BramoInstaller::Core
