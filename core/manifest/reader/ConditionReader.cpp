#include "core/manifest/reader/ConditionReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

namespace {
const QStringList& RequiredKeys()
{
    static const QStringList required = {QStringLiteral("expression")};
    return required;
}
} // namespace

Condition DeserializeCondition(const Core::Json::JsonObject& object)
{
    Condition condition;
    ReadJsonField(QStringLiteral("expression"), &condition, object, &Condition::SetExpression,
                  &JsonValueBase::GetString, RequiredKeys());
    return condition;
}

DetectionCondition DeserializeDetectionCondition(const Core::Json::JsonObject& object)
{
    DetectionCondition condition;
    ReadJsonField(QStringLiteral("expression"), &condition, object, &DetectionCondition::SetExpression,
                  &JsonValueBase::GetString, RequiredKeys());
    return condition;
}

ExecutionCondition DeserializeExecutionCondition(const Core::Json::JsonObject& object)
{
    ExecutionCondition condition;
    ReadJsonField(QStringLiteral("expression"), &condition, object, &ExecutionCondition::SetExpression,
                  &JsonValueBase::GetString, RequiredKeys());
    return condition;
}

} // namespace BramoInstaller::DataModel
