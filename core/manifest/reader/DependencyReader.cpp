#include "core/manifest/Dependency.h"
#include "core/manifest/reader/FieldReaders.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::Dependency)

namespace BramoInstaller::DataModel {

Dependency DeserializeDependency(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("version")};
    Dependency dependency;
    ReadJsonField(QStringLiteral("id"), &dependency, object, &Dependency::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("version"), &dependency, object, &Dependency::SetVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("type"), &dependency, object, &Dependency::SetType, DependencyTypeNames(),
                  required);
    ReadJsonField(QStringLiteral("expression"), &dependency, object, &Dependency::SetExpression,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("ignoreExpressionFailure"), &dependency, object,
                  &Dependency::SetIgnoreExpressionFailure, &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("ignoreInstallConditionFailure"), &dependency, object,
                  &Dependency::SetIgnoreInstallationConditionFailure, &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("ignoreInstallFailure"), &dependency, object,
                  &Dependency::SetIgnoreInstallationFailure, &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("visible"), &dependency, object, &Dependency::SetVisible,
                  &JsonValueBase::GetBool, required);
    const QString when = QStringLiteral("when");
    if (object.HasMember(when)) {
        const Core::Json::JsonObject tags = object.At(when).GetJsonObject();
        ReadJsonArrayField(QStringLiteral("productTags"), tags, &dependency, &Dependency::PushBackProductTag,
                           &JsonValueBase::GetString, QStringList());
    }
    return dependency;
}

} // namespace BramoInstaller::DataModel
