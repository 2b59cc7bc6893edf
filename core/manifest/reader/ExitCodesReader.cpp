#include "core/manifest/ExitCodes.h"
#include "core/manifest/reader/FieldReaders.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::ExitCodes)

namespace BramoInstaller::DataModel {

ExitCodes DeserializeExitCodes(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    ExitCodes codes;
    ReadJsonArrayField(QStringLiteral("success"), object, &codes, &ExitCodes::PushBackSuccessExitCode,
                       &JsonValueBase::GetInt, QStringList());
    ReadJsonArrayField(QStringLiteral("rebootRequired"), object, &codes,
                       &ExitCodes::PushBackRebootRequiredExitCode, &JsonValueBase::GetInt, QStringList());
    return codes;
}

} // namespace BramoInstaller::DataModel
