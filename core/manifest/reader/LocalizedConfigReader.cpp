#include "core/manifest/LocalizedConfig.h"
#include "core/manifest/reader/FieldReaders.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::LocalizedConfig)

namespace BramoInstaller::DataModel {

LocalizedConfig DeserializeLocalizedConfig(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    static const QStringList required = {QStringLiteral("language"), QStringLiteral("directory"),
                                         QStringLiteral("title")};
    LocalizedConfig config;
    ReadJsonField(QStringLiteral("language"), &config, object, &LocalizedConfig::SetLanguage,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("directory"), &config, object, &LocalizedConfig::SetDirectory,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("title"), &config, object, &LocalizedConfig::SetTitle,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("description"), &config, object, &LocalizedConfig::SetDescription,
                  &JsonValueBase::GetString, required);
    return config;
}

} // namespace BramoInstaller::DataModel
