/*
 * Handlers for DataIntegrityViolationException catch a SignatureException too.
 */
#pragma once

#include "core/exception/DataIntegrityViolationException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(SignatureException, DataIntegrityViolationException)

} // namespace BramoInstaller::Core
