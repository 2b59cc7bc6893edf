#include "core/manifest/reader/LocalizedResourceReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/LinkResourceReader.h"
#include "core/manifest/reader/MediaResourceReader.h"

namespace BramoInstaller::DataModel {

namespace {

using Resource = LocalizedResource;
using TextSetter = void (Resource::*)(const QString&);

} // namespace

LocalizedResource DeserializeLocalizedResource(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    // The keys in the order they are read; the links and media sit between the texts.
    enum Key
    {
        Language,
        Title,
        WhatsIncludedTitle,
        ArpName,
        Description,
        Links,
        Version,
        LicenseText,
        SplashScreen,
        DescriptionInstall,
        DescriptionModify,
        DescriptionRemove,
        DescriptionRepair,
        ConsoleDescription,
        ConsoleDescriptionInstall,
        ConsoleDescriptionRemove,
        ConsoleDescriptionModify,
        ConsoleDescriptionRepair
    };
    static const Core::Json::JsonKeys keys{"language",
                                           "title",
                                           "whatsIncludedTitle",
                                           "arpName",
                                           "description",
                                           "links",
                                           "version",
                                           "licenseText",
                                           "splashScreen",
                                           "descriptionInstall",
                                           "descriptionModify",
                                           "descriptionRemove",
                                           "descriptionRepair",
                                           "consoleDescription",
                                           "consoleDescriptionInstall",
                                           "consoleDescriptionRemove",
                                           "consoleDescriptionModify",
                                           "consoleDescriptionRepair"};
    static const TextSetter leadingTexts[] = {&Resource::SetLanguage, &Resource::SetTitle,
                                              &Resource::SetWhatsIncludedTitle, &Resource::SetArpName,
                                              &Resource::SetDescription};
    static const TextSetter trailingTexts[] = {
        &Resource::SetInstallDescription,       &Resource::SetModifyDescription,
        &Resource::SetRemoveDescription,        &Resource::SetRepairDescription,
        &Resource::SetConsoleDescription,       &Resource::SetInstallConsoleDescription,
        &Resource::SetRemoveConsoleDescription, &Resource::SetModifyConsoleDescription,
        &Resource::SetRepairConsoleDescription,
    };

    const Core::Json::JsonMembers members(object, keys);
    Resource resource;
    int key = Language;
    for (const TextSetter setter : leadingTexts) {
        // "language" and "title" are required.
        ReadJsonField(members, key, &resource, setter, &JsonValueBase::GetString, key <= Title);
        ++key;
    }
    ReadJsonArrayField(members, Links, &resource, &Resource::PushBackLink, &DeserializeLinkResource);
    ReadJsonField(members, Version, &resource, &Resource::SetVersion, &JsonValueBase::GetString);
    ReadJsonField(members, LicenseText, &resource, &Resource::SetLicenseText, &DeserializeMediaResource);
    ReadJsonField(members, SplashScreen, &resource, &Resource::SetSplashScreen, &DeserializeMediaResource);
    key = DescriptionInstall;
    for (const TextSetter setter : trailingTexts) {
        ReadJsonField(members, key, &resource, setter, &JsonValueBase::GetString);
        ++key;
    }
    return resource;
}

} // namespace BramoInstaller::DataModel
