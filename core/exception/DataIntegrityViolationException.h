/*
 * Common base of ChecksumException and SignatureException, so one handler can catch both.
 */
#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(DataIntegrityViolationException, CoreException)

} // namespace BramoInstaller::Core
