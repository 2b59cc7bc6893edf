#include "core/manifest/VersionRangeText.h"

namespace BramoInstaller::DataModel {

Core::VersionRange ParseVersionRangeText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) || trimmed.startsWith(QLatin1Char('('))) {
        return Core::VersionRange(text);
    }
    return Core::VersionRange(QLatin1Char('[') + trimmed + QLatin1Char(']'));
}

} // namespace BramoInstaller::DataModel
