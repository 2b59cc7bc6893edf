/*
 * Reads one supported IDE entry into a SupportedIDE; DeserializePreRequisites uses it as the
 * converter for each "supportedIDE" element.
 */
#include "core/manifest/reader/SupportedIDEReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

SupportedIDE DeserializeSupportedIDE(const Core::Json::JsonObject& object)
{
    // Built once, on the first call, and then reused; "version" is not in it, so an entry may name
    // an IDE without limiting its version.
    static const QStringList required = {QStringLiteral("type")};
    SupportedIDE ide;
    ReadJsonField(QStringLiteral("type"), &ide, object, &SupportedIDE::SetIDE, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("version"), &ide, object, &SupportedIDE::SetVersion,
                  &JsonValueBase::GetString, required);
    return ide;
}

} // namespace BramoInstaller::DataModel
