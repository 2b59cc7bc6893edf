#include "core/manifest/reader/CustomPreRequisiteReader.h"

#include "core/manifest/reader/EnumerationParsers.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/StrictArrayField.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

namespace {

PreRequisiteId ReadPreRequisiteIdElement(const JsonValueBase& value)
{
    return DeserializePreRequisiteId(value.GetJsonObject());
}

} // namespace

CustomPreRequisite DeserializeCustomPreRequisite(const Core::Json::JsonObject& object)
{
    using PushBackId = void (CustomPreRequisite::*)(PreRequisiteId);
    CustomPreRequisite custom;
    ReadJsonField(QStringLiteral("expression"), &custom, object, &CustomPreRequisite::SetExpression,
                  &JsonValueBase::GetString, QStringList());
    ReadJsonField(QStringLiteral("fileName"), &custom, object, &CustomPreRequisite::SetFileName,
                  &JsonValueBase::GetString, QStringList());
    ReadJsonField(QStringLiteral("function"), &custom, object, &CustomPreRequisite::SetFunction,
                  &JsonValueBase::GetString, QStringList());
    ReadJsonArrayField<CustomPreRequisite>(QStringLiteral("certificateFileNames"), object, &custom,
                                           &CustomPreRequisite::PushBackCertificateFileName,
                                           &JsonValueBase::GetString, QStringList());
    ReadJsonArrayField(QStringLiteral("parameters"), object, &custom, &CustomPreRequisite::PushBackParameter,
                       &JsonValueBase::GetString, QStringList());
    ReadStrictJsonArrayField(QStringLiteral("executeAtMode"), object, &custom,
                             &CustomPreRequisite::PushBackExecuteAtMode, &ParseInstallMode);
    ReadStrictJsonArrayField(QStringLiteral("executeAtSequence"), object, &custom,
                             &CustomPreRequisite::PushBackExecuteAtSequence, &ParsePreRequisiteSequence);
    ReadStrictJsonArrayField(QStringLiteral("ids"), object, &custom,
                             static_cast<PushBackId>(&CustomPreRequisite::PushBackPreRequisiteId),
                             &ReadPreRequisiteIdElement);
    return custom;
}

PreRequisiteId DeserializePreRequisiteId(const Core::Json::JsonObject& object)
{
    static const QStringList required = {QStringLiteral("id")};
    PreRequisiteId id;
    ReadJsonField(QStringLiteral("id"), &id, object, &PreRequisiteId::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("type"), &id, object, &PreRequisiteId::SetType, PreRequisiteTypeNames(),
                  required);
    return id;
}

} // namespace BramoInstaller::DataModel
