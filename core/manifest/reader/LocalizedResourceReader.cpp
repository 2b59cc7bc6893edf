#include "core/manifest/reader/LocalizedResourceReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/LinkResourceReader.h"
#include "core/manifest/reader/MediaResourceReader.h"

#include <utility>

namespace BramoInstaller::DataModel {

namespace {

using Resource = LocalizedResource;
using TextSetter = void (Resource::*)(const QString&);

} // namespace

LocalizedResource DeserializeLocalizedResource(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    static const QStringList required = {QStringLiteral("language"), QStringLiteral("title")};
    // The keys in the order they are read; the links and media sit between the texts.
    static const std::pair<QString, TextSetter> leadingTexts[] = {
        {QStringLiteral("language"), &Resource::SetLanguage},
        {QStringLiteral("title"), &Resource::SetTitle},
        {QStringLiteral("whatsIncludedTitle"), &Resource::SetWhatsIncludedTitle},
        {QStringLiteral("arpName"), &Resource::SetArpName},
        {QStringLiteral("description"), &Resource::SetDescription},
    };
    static const std::pair<QString, TextSetter> trailingTexts[] = {
        {QStringLiteral("descriptionInstall"), &Resource::SetInstallDescription},
        {QStringLiteral("descriptionModify"), &Resource::SetModifyDescription},
        {QStringLiteral("descriptionRemove"), &Resource::SetRemoveDescription},
        {QStringLiteral("descriptionRepair"), &Resource::SetRepairDescription},
        {QStringLiteral("consoleDescription"), &Resource::SetConsoleDescription},
        {QStringLiteral("consoleDescriptionInstall"), &Resource::SetInstallConsoleDescription},
        {QStringLiteral("consoleDescriptionRemove"), &Resource::SetRemoveConsoleDescription},
        {QStringLiteral("consoleDescriptionModify"), &Resource::SetModifyConsoleDescription},
        {QStringLiteral("consoleDescriptionRepair"), &Resource::SetRepairConsoleDescription},
    };

    Resource resource;
    for (const auto& [key, setter] : leadingTexts) {
        ReadJsonField(key, &resource, object, setter, &JsonValueBase::GetString, required);
    }
    ReadJsonArrayField(QStringLiteral("links"), object, &resource, &Resource::PushBackLink,
                       &DeserializeLinkResource, required);
    ReadJsonField(QStringLiteral("version"), &resource, object, &Resource::SetVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("licenseText"), &resource, object, &Resource::SetLicenseText,
                  &DeserializeMediaResource, required);
    ReadJsonField(QStringLiteral("splashScreen"), &resource, object, &Resource::SetSplashScreen,
                  &DeserializeMediaResource, required);
    for (const auto& [key, setter] : trailingTexts) {
        ReadJsonField(key, &resource, object, setter, &JsonValueBase::GetString, required);
    }
    return resource;
}

} // namespace BramoInstaller::DataModel
