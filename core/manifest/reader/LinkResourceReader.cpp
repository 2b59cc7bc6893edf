#include "core/manifest/reader/LinkResourceReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

LinkResource DeserializeLinkResource(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    static const QStringList required = {QStringLiteral("title"), QStringLiteral("url")};
    LinkResource link;
    ReadJsonField(QStringLiteral("id"), &link, object, &LinkResource::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("title"), &link, object, &LinkResource::SetTitle, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("url"), &link, object, &LinkResource::SetUrl, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("fileName"), &link, object, &LinkResource::SetFileName,
                  &JsonValueBase::GetString, required);
    return link;
}

} // namespace BramoInstaller::DataModel
