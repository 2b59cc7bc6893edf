/*
 * Defines the JSON failure, whose code 16 must stay its index in ThrowByType's table, and builds
 * its message text from a path.
 */
#include "core/exception/JsonParseException.h"

namespace BramoInstaller::Core::Json {

BRAMO_DEFINE_EXCEPTION(JsonParseException, Core::CoreException, 16)

QString CorruptedDocumentMessage(const QString& path)
{
    return QStringLiteral(
               "Failed to load manifest file.\nCannot read JSON document %1, it is corrupted or has wrong "
               "format.")
        .arg(path);
}

} // namespace BramoInstaller::Core::Json
