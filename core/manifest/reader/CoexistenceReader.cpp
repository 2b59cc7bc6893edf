#include "core/manifest/Coexistence.h"
#include "core/manifest/reader/FieldReaders.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::Coexistence)
BRAMO_SCHEMA_TYPE_NAME(DataModel::Upgrade)

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

namespace {

// The members of "msiRemoveProperties" in their order in the text; the first value of a name wins.
template <typename Append> void ReadRemoveProperties(const Core::Json::JsonObject& object, Append append)
{
    const QString key = QStringLiteral("msiRemoveProperties");
    if (!object.HasMember(key)) {
        return;
    }
    const Core::Json::JsonObject properties = object.At(key).GetJsonObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const QString value = (*it).GetValue().GetString();
        append((*it).GetName().GetString(), value);
    }
}

} // namespace

Upgrade DeserializeUpgrade(const Core::Json::JsonObject& object)
{
    static const QStringList required = {QStringLiteral("action")};
    Upgrade upgrade;
    ReadJsonField(QStringLiteral("id"), &upgrade, object, &Upgrade::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("language"), &upgrade, object, &Upgrade::SetLanguage,
                  &JsonValueBase::GetString, required);
    if (object.HasMember(QStringLiteral("version"))) {
        ReadJsonField(QStringLiteral("version"), &upgrade, object, &Upgrade::SetVersion,
                      &JsonValueBase::GetString, required);
    } else if (!object.HasMember(QStringLiteral("id")) && !object.HasMember(QStringLiteral("language"))) {
        // Without id and language the rule finds its target only through the installer-specific keys.
        upgrade.SetVersionToNull();
    }
    ReadJsonField(QStringLiteral("action"), &upgrade, object, &Upgrade::SetAction, CoexistenceActionNames(),
                  required);
    ReadJsonField(QStringLiteral("preventDowngrade"), &upgrade, object, &Upgrade::SetPreventDowngrade,
                  &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("upgradeMode"), &upgrade, object, &Upgrade::SetUpgradeMode,
                  &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("msiProductCode"), &upgrade, object, &Upgrade::SetMsiProductCode,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("msiUpgradeCode"), &upgrade, object, &Upgrade::SetMsiUpgradeCode,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("msiProductVersion"), &upgrade, object, &Upgrade::SetMsiProductVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("rpmName"), &upgrade, object, &Upgrade::SetRpmName,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("rpmVersion"), &upgrade, object, &Upgrade::SetRpmVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("debName"), &upgrade, object, &Upgrade::SetDebName,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("debVersion"), &upgrade, object, &Upgrade::SetDebVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("msiComponentCodes"), object, &upgrade,
                       &Upgrade::PushBackMsiComponentCode, &JsonValueBase::GetString, required);
    ReadRemoveProperties(object, [&upgrade](const QString& name, const QString& value) {
        upgrade.PushBackMsiRemoveProperty(name, value);
    });
    return upgrade;
}

Coexistence DeserializeCoexistence(const Core::Json::JsonObject& object)
{
    Coexistence coexistence;
    ReadJsonField(QStringLiteral("sxsMode"), &coexistence, object, &Coexistence::SetSXSMode,
                  &JsonValueBase::GetBool, QStringList());
    ReadJsonArrayField(QStringLiteral("upgrades"), object, &coexistence, &Coexistence::PushBackUpgrade,
                       &DeserializeUpgrade, QStringList());
    return coexistence;
}

} // namespace BramoInstaller::DataModel
