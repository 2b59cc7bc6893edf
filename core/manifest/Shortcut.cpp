/*
 * Looks up a shortcut's texts and folder by language in a map that holds one configuration per
 * language.
 */
#include "core/manifest/Shortcut.h"

#include "core/constants/NameConstants.h"

namespace BramoInstaller::DataModel {

LocalizedConfig Shortcut::GetLocalizedConfig(const QString& language) const
{
    return localized.value(language, LocalizedConfig());
}

LocalizedConfig Shortcut::GetCurrentLocalizedConfig() const
{
    for (const QString& language :
         {Core::Constants::CurrentUiLocaleName, Core::Constants::DefaultLocaleName}) {
        // Looking for the entry itself, not testing its texts, means a stored configuration with
        // empty texts still wins over the default locale.
        const auto found = localized.constFind(language);
        if (found != localized.constEnd()) {
            return found.value();
        }
    }
    return LocalizedConfig();
}

void Shortcut::PushBackLocalized(const LocalizedConfig& config)
{
    if (!localized.contains(config.GetLanguage())) {
        localized.insert(config.GetLanguage(), config);
    }
}

} // namespace BramoInstaller::DataModel
