/*
 * Defines the members of UnsatisfiedDependencyException through the shared exception macro.
 */
#include "core/exception/UnsatisfiedDependencyException.h"

namespace BramoInstaller::Core {

BRAMO_DEFINE_EXCEPTION(UnsatisfiedDependencyException, CoreException, 8)

} // namespace BramoInstaller::Core
