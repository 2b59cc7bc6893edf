/*
 * Derives straight from CoreException, so a handler for JsonParseException misses it.
 */
#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller {

BRAMO_DECLARE_EXCEPTION(ManifestSchemaException, Core::CoreException)

} // namespace BramoInstaller
