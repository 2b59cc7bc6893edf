/*
 * Declares UnsatisfiedDependencyException through the shared macro, with CoreException as its
 * parent.
 */
#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(UnsatisfiedDependencyException, CoreException)

} // namespace BramoInstaller::Core
