#include "core/manifest/Dependency.h"
#include "core/manifest/reader/FieldReaders.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::Dependency)

namespace BramoInstaller::DataModel {

Dependency DeserializeDependency(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    enum Key
    {
        Id,
        Version,
        Type,
        Expression,
        IgnoreExpressionFailure,
        IgnoreInstallConditionFailure,
        IgnoreInstallFailure,
        Visible,
        When
    };
    static const Core::Json::JsonKeys keys{"id",
                                           "version",
                                           "type",
                                           "expression",
                                           "ignoreExpressionFailure",
                                           "ignoreInstallConditionFailure",
                                           "ignoreInstallFailure",
                                           "visible",
                                           "when"};
    const Core::Json::JsonMembers members(object, keys);
    using D = DataModel::Dependency;
    D dependency;
    ReadJsonField(members, Id, &dependency, &D::SetId, &JsonValueBase::GetString, true);
    ReadJsonField(members, Version, &dependency, &D::SetVersion, &JsonValueBase::GetString, true);
    ReadJsonField(members, Type, &dependency, &D::SetType, DependencyTypeNames());
    ReadJsonField(members, Expression, &dependency, &D::SetExpression, &JsonValueBase::GetString);
    ReadJsonField(members, IgnoreExpressionFailure, &dependency, &D::SetIgnoreExpressionFailure,
                  &JsonValueBase::GetBool);
    ReadJsonField(members, IgnoreInstallConditionFailure, &dependency,
                  &D::SetIgnoreInstallationConditionFailure, &JsonValueBase::GetBool);
    ReadJsonField(members, IgnoreInstallFailure, &dependency, &D::SetIgnoreInstallationFailure,
                  &JsonValueBase::GetBool);
    ReadJsonField(members, Visible, &dependency, &D::SetVisible, &JsonValueBase::GetBool);
    if (members.Has(When)) {
        const Core::Json::JsonObject tags = members.At(When).GetJsonObject();
        ReadJsonArrayField(QStringLiteral("productTags"), tags, &dependency, &D::PushBackProductTag,
                           &JsonValueBase::GetString, QStringList());
    }
    return dependency;
}

} // namespace BramoInstaller::DataModel
