#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core::Json {

BRAMO_DECLARE_EXCEPTION(JsonParseException, Core::CoreException)

} // namespace BramoInstaller::Core::Json
