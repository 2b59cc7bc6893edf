/*
 * Handlers for InstallPathsVerificationStepException catch this class too, so a more specific
 * handler must come first.
 */
#pragma once

#include "core/exception/InstallPathsVerificationStepException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(InstallPathsVerificationStepIncorrectPathException,
                        InstallPathsVerificationStepException)

} // namespace BramoInstaller::Core
