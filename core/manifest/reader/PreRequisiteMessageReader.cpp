#include "core/manifest/reader/PreRequisiteMessageReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

PreRequisiteMessage DeserializePreRequisiteMessage(const Core::Json::JsonObject& object)
{
    PreRequisiteMessage message;
    ReadJsonField(QStringLiteral("id"), &message, object, &PreRequisiteMessage::SetId,
                  &JsonValueBase::GetString, QStringList());
    return message;
}

} // namespace BramoInstaller::DataModel
