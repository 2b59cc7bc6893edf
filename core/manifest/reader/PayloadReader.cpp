#include "core/manifest/reader/PayloadReader.h"

#include "core/manifest/reader/CheckSumReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/PlainFileName.h"

namespace BramoInstaller::DataModel {

Payload DeserializePayload(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    static const QStringList required = {QStringLiteral("fileName")};
    Payload payload;
    ReadJsonField(QStringLiteral("cache"), &payload, object, &Payload::SetCache, &JsonValueBase::GetBool,
                  required);
    ReadJsonField(QStringLiteral("preDownload"), &payload, object, &Payload::SetPreDownload,
                  &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("fileName"), &payload, object, &Payload::SetFileName,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("size"), &payload, object, &Payload::SetSize, &JsonValueBase::GetInt64,
                  required);
    ReadJsonField(QStringLiteral("url"), &payload, object, &Payload::SetUrl, &JsonValueBase::GetString,
                  required);
    // The name is joined to the package and cache folders: it may only ever name a file inside them.
    ValidatePlainFileName(payload.GetFileName(), SchemaTypeName<Payload>::Get(), QStringLiteral("fileName"));
    const QList<CheckSum> checkSums = DeserializeCheckSums(object);
    for (const CheckSum& checkSum : checkSums) {
        payload.PushBackCheckSum(checkSum);
    }
    return payload;
}

} // namespace BramoInstaller::DataModel
