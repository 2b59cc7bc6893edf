#include "core/manifest/reader/ARPReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/MediaResourceReader.h"

namespace BramoInstaller::DataModel {

ARP DeserializeARP(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    const QStringList required;
    ARP arp;
    ReadJsonField(QStringLiteral("id"), &arp, object, &ARP::SetId, &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("publisher"), &arp, object, &ARP::SetPublisher, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("helpLink"), &arp, object, &ARP::SetHelpLink, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("urlInfoAbout"), &arp, object, &ARP::SetUrlInfoAbout,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("urlUpdateInfo"), &arp, object, &ARP::SetUrlUpdateInfo,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("icon"), &arp, object, &ARP::SetIcon, &DeserializeMediaResource, required);
    return arp;
}

} // namespace BramoInstaller::DataModel
