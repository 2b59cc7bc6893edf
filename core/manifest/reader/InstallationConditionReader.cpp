#include "core/manifest/reader/InstallationConditionReader.h"

#include "core/manifest/reader/ConditionReader.h"
#include "core/manifest/reader/EnumerationParsers.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/StrictArrayField.h"
#include "core/manifest/reader/SupportedIDEReader.h"
#include "core/manifest/reader/SupportedOperatingSystemReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

InstallationCondition DeserializeInstallationCondition(const Core::Json::JsonObject& object)
{
    const QStringList none;
    InstallationCondition condition;
    ReadJsonField(QStringLiteral("requireAdminRights"), &condition, object,
                  &InstallationCondition::SetRequireAdminRights, &JsonValueBase::GetBool, none);
    ReadJsonField(QStringLiteral("expression"), &condition, object, &InstallationCondition::SetExpression,
                  &JsonValueBase::GetString, none);
    ReadJsonField(QStringLiteral("supportedOS"), &condition, object,
                  &InstallationCondition::SetSupportedOperatingSystem, &DeserializeSupportedOperatingSystem,
                  none);
    ReadJsonArrayField(QStringLiteral("supportedIDE"), object, &condition,
                       &InstallationCondition::PushBackSupportedIDE, &DeserializeSupportedIDE, none);
    ReadStrictJsonArrayField(QStringLiteral("supportedHostArchitecture"), object, &condition,
                             &InstallationCondition::PushBackSupportedHostArchitecture,
                             &ParseHostArchitecture);
    return condition;
}

} // namespace BramoInstaller::DataModel
