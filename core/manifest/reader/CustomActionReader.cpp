#include "core/manifest/CustomAction.h"
#include "core/manifest/ExecuteParameters.h"
#include "core/manifest/reader/ConditionReader.h"
#include "core/manifest/reader/FieldReaders.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::CustomAction)
BRAMO_SCHEMA_TYPE_NAME(DataModel::ExecuteParameters)

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

CustomAction DeserializeCustomAction(const Core::Json::JsonObject& object)
{
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("fileName"),
                                         QStringLiteral("executionType")};
    CustomAction action;
    ReadJsonField(QStringLiteral("id"), &action, object, &CustomAction::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("executionCondition"), &action, object, &CustomAction::SetExecutionCondition,
                  &DeserializeExecutionCondition, required);
    ReadJsonField(QStringLiteral("workingDirectory"), &action, object, &CustomAction::SetWorkingDirectory,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("fileName"), &action, object, &CustomAction::SetFileName,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("function"), &action, object, &CustomAction::SetFunction,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("ignoreFailure"), &action, object, &CustomAction::SetIgnoreFailure,
                  &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("deferred"), &action, object, &CustomAction::SetDeferredFlag,
                  &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("executionType"), &action, object, &CustomAction::SetExecutionType,
                  ExecutionTypeNames(), required);
    ReadJsonArrayField(QStringLiteral("parameters"), object, &action, &CustomAction::PushBackParameter,
                       &JsonValueBase::GetString, required);
    ReadJsonArrayField<CustomAction>(QStringLiteral("certificateFileNames"), object, &action,
                                     &CustomAction::PushBackCertificateFileName, &JsonValueBase::GetString,
                                     required);
    return action;
}

ExecuteParameters DeserializeExecuteParameters(const Core::Json::JsonObject& object)
{
    static const QStringList required = {QStringLiteral("fileName")};
    ExecuteParameters parameters;
    ReadJsonField(QStringLiteral("fileName"), &parameters, object, &ExecuteParameters::SetFileName,
                  &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("parameters"), object, &parameters,
                       &ExecuteParameters::PushBackParameter, &JsonValueBase::GetString, required);
    ReadJsonArrayField<ExecuteParameters>(QStringLiteral("certificateFileNames"), object, &parameters,
                                          &ExecuteParameters::PushBackCertificateFileName,
                                          &JsonValueBase::GetString, required);
    return parameters;
}

} // namespace BramoInstaller::DataModel
