/*
 * Code 6 must stay the index of IDEIntegrationErrorException in ThrowByType's table.
 */
#include "core/exception/IDEIntegrationErrorException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(IDEIntegrationErrorException, CoreException, 6)

} // namespace BramoInstaller::Core
