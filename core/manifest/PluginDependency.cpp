#include "core/manifest/PluginDependency.h"

#include "core/exception/LogicErrorException.h"
#include "core/manifest/VersionRangeText.h"

#include <QRegularExpression>

namespace BramoInstaller::DataModel {

void ValidatePluginId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9{}._-]+$"));
    if (!pattern.match(id).hasMatch()) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect id format: '%1'").arg(id));
    }
}

void PluginDependency::SetId(const QString& newId)
{
    ValidatePluginId(newId);
    id = newId;
}

void PluginDependency::SetVersion(const QString& text)
{
    version = ParseVersionRangeText(text);
}

} // namespace BramoInstaller::DataModel
