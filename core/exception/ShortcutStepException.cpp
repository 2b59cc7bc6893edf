/*
 * Code 28 must stay the index of ShortcutStepException in ThrowByType's table.
 */
#include "core/exception/ShortcutStepException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(ShortcutStepException, PackageManagerException, 28)

} // namespace BramoInstaller::Core
