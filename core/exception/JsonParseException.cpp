#include "core/exception/JsonParseException.h"

namespace BramoInstaller::Core::Json {

BRAMO_DEFINE_EXCEPTION(JsonParseException, Core::CoreException, 16)

} // namespace BramoInstaller::Core::Json
