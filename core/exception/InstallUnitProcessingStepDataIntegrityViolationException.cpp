/*
 * Code 33 must stay this class's index in ThrowByType's table; it is distinct from 9, the general
 * DataIntegrityViolationException.
 */
#include "core/exception/InstallUnitProcessingStepDataIntegrityViolationException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(InstallUnitProcessingStepDataIntegrityViolationException,
                       InstallUnitProcessingStepException, 33)

} // namespace BramoInstaller::Core
