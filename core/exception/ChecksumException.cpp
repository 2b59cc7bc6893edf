/*
 * Code 11 must stay the index of ChecksumException in ThrowByType's table.
 */
#include "core/exception/ChecksumException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(ChecksumException, DataIntegrityViolationException, 11)

} // namespace BramoInstaller::Core
