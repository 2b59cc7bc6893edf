#include "core/manifest/MsiInfo.h"
#include "core/manifest/reader/FieldReaders.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::MsiInfo)
BRAMO_SCHEMA_TYPE_NAME(DataModel::MsiTransform)

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

MsiTransform DeserializeMsiTransform(const Core::Json::JsonObject& object)
{
    static const QStringList required = {QStringLiteral("fileName"), QStringLiteral("productLanguage")};
    MsiTransform transform;
    ReadJsonField(QStringLiteral("fileName"), &transform, object, &MsiTransform::SetFileName,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("productLanguage"), &transform, object, &MsiTransform::SetProductLanguage,
                  &JsonValueBase::GetInt, required);
    return transform;
}

MsiInfo DeserializeMsiInfo(const Core::Json::JsonObject& object)
{
    static const QStringList required = {QStringLiteral("productCode"), QStringLiteral("upgradeCode")};
    MsiInfo info;
    ReadJsonField(QStringLiteral("productCode"), &info, object, &MsiInfo::SetProductCode,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("productLanguage"), &info, object, &MsiInfo::SetProductLanguage,
                  &JsonValueBase::GetInt, required);
    ReadJsonField(QStringLiteral("productVersion"), &info, object, &MsiInfo::SetProductVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("upgradeCode"), &info, object, &MsiInfo::SetUpgradeCode,
                  &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("msiTransforms"), object, &info, &MsiInfo::PushBackMsiTransform,
                       &DeserializeMsiTransform, required);
    return info;
}

} // namespace BramoInstaller::DataModel
