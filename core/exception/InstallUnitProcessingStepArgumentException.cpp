/*
 * Code 30 must stay the index of this class in ThrowByType's table.
 */
#include "core/exception/InstallUnitProcessingStepArgumentException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallUnitProcessingStepArgumentException, InstallUnitProcessingStepException, 30)

} // namespace BramoInstaller::Core
