#include "core/manifest/LocalizedConfig.h"

#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

bool LocalizedConfig::operator==(const LocalizedConfig& other) const
{
    return language == other.language && title == other.title && description == other.description &&
           directory == other.directory;
}

void LocalizedConfig::SetLanguage(const QString& text)
{
    language = NormalizeLanguage(text);
}

} // namespace BramoInstaller::DataModel
