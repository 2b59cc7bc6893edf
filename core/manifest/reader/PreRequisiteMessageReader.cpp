/*
 * Converts one message object into a PreRequisiteMessage; DeserializePreRequisites passes the
 * function on as the converter for its "messages" key.
 */
#include "core/manifest/reader/PreRequisiteMessageReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/LocalizedResourceReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

PreRequisiteMessage DeserializePreRequisiteMessage(const Core::Json::JsonObject& object)
{
    // The same list goes to both reads below, and "id" stays optional because it is not in it.
    static const QStringList required = {QStringLiteral("localized")};
    PreRequisiteMessage message;
    ReadJsonField(QStringLiteral("id"), &message, object, &PreRequisiteMessage::SetId,
                  &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("localized"), object, &message,
                       &PreRequisiteMessage::PushBackLocalizedResource, &DeserializeLocalizedResource,
                       required);
    return message;
}

} // namespace BramoInstaller::DataModel
