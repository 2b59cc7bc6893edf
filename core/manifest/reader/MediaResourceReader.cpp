#include "core/manifest/reader/MediaResourceReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

MediaResource DeserializeMediaResource(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    const QStringList required;
    MediaResource media;
    ReadJsonField(QStringLiteral("fileName"), &media, object, &MediaResource::SetFileName,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("url"), &media, object, &MediaResource::SetUrl, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("mimeType"), &media, object, &MediaResource::SetMimeType,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("base64"), &media, object, &MediaResource::SetBase64,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("scaleFactor"), &media, object, &MediaResource::SetScaleFactor,
                  &JsonValueBase::GetInt, required);
    return media;
}

} // namespace BramoInstaller::DataModel
