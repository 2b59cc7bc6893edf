/*
 * Code 10 must stay the index of SignatureException in ThrowByType's table.
 */
#include "core/exception/SignatureException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(SignatureException, DataIntegrityViolationException, 10)

} // namespace BramoInstaller::Core
