/*
 * Handlers for DataIntegrityViolationException catch a ChecksumException too.
 */
#pragma once

#include "core/exception/DataIntegrityViolationException.h"

namespace BramoInstaller::Core {

BRAMO_DECLARE_EXCEPTION(ChecksumException, DataIntegrityViolationException)

} // namespace BramoInstaller::Core
