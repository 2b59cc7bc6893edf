/*
 * Code 18 must stay the index of PackageManagerException in ThrowByType's table.
 */
#include "core/exception/PackageManagerException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(PackageManagerException, CoreException, 18)

} // namespace BramoInstaller::Core
