/*
 * Handlers for PackageManagerException catch an MsiCoexistenceException too.
 */
#pragma once

#include "core/exception/PackageManagerException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(MsiCoexistenceException, PackageManagerException)

} // namespace BramoInstaller::Core
