/*
 * Base of FileNotFoundException, so a handler for IOException catches missing files too.
 */
#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core::IO {

BRAMO_DECLARE_EXCEPTION(IOException, Core::CoreException)

} // namespace BramoInstaller::Core::IO
