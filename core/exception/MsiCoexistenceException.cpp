/*
 * Code 19 must stay the index of MsiCoexistenceException in ThrowByType's table.
 */
#include "core/exception/MsiCoexistenceException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(MsiCoexistenceException, PackageManagerException, 19)

} // namespace BramoInstaller::Core
