#pragma once

#include "core/exception/CoreException.h"

namespace BramoInstaller::Core::Json {

BRAMO_DECLARE_EXCEPTION(JsonParseException, Core::CoreException)

/// The message of the JsonParseException a reader throws for a file that is no readable JSON object:
/// bad syntax, nesting deeper than the parser allows, or a root that is not an object.
QString CorruptedDocumentMessage(const QString& path);

} // namespace BramoInstaller::Core::Json
