#include "core/manifest/Display.h"

#include "core/constants/NameConstants.h"

namespace BramoInstaller::DataModel {

LocalizedResource Display::GetLocalizedResource(const QString& language) const
{
    return localizedResources.value(language);
}

LocalizedResource Display::GetCurrentLocalizedResource() const
{
    auto found = localizedResources.constFind(Core::Constants::CurrentUiLocaleName);
    if (found == localizedResources.constEnd()) {
        found = localizedResources.constFind(Core::Constants::DefaultLocaleName);
    }
    return found == localizedResources.constEnd() ? LocalizedResource() : found.value();
}

MediaResource Display::GetIcon() const
{
    return icons.isEmpty() ? MediaResource() : icons.first();
}

void Display::PushBackLocalizedResource(const LocalizedResource& resource)
{
    const QString language = resource.GetLanguage();
    if (!localizedResources.contains(language)) {
        localizedResources.insert(language, resource);
    }
}

} // namespace BramoInstaller::DataModel
