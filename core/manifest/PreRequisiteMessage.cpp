#include "core/manifest/PreRequisiteMessage.h"

#include "core/constants/NameConstants.h"

namespace BramoInstaller::DataModel {

LocalizedResource PreRequisiteMessage::GetLocalizedResource(const QString& language) const
{
    return localizedResources.value(language);
}

LocalizedResource PreRequisiteMessage::GetCurrentLocalizedResource() const
{
    auto found = localizedResources.constFind(Core::Constants::CurrentUiLocaleName);
    if (found == localizedResources.constEnd()) {
        found = localizedResources.constFind(Core::Constants::DefaultLocaleName);
    }
    return found == localizedResources.constEnd() ? LocalizedResource() : found.value();
}

void PreRequisiteMessage::PushBackLocalizedResource(const LocalizedResource& resource)
{
    const QString language = resource.GetLanguage();
    if (!localizedResources.contains(language)) {
        localizedResources.insert(language, resource);
    }
}

} // namespace BramoInstaller::DataModel
