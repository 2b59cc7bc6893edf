#include "core/manifest/reader/BlockingProcessReader.h"

#include "core/manifest/reader/EnumerationParsers.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/StrictArrayField.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

BlockingProcess DeserializeBlockingProcess(const Core::Json::JsonObject& object)
{
    BlockingProcess process;
    ReadJsonField(QStringLiteral("name"), &process, object, &BlockingProcess::SetName,
                  &JsonValueBase::GetString, QStringList());
    ReadJsonField(QStringLiteral("path"), &process, object, &BlockingProcess::SetPath,
                  &JsonValueBase::GetString, QStringList());
    ReadStrictJsonArrayField(QStringLiteral("executeAtMode"), object, &process,
                             &BlockingProcess::PushBackExecuteAtMode, &ParseInstallMode);
    return process;
}

} // namespace BramoInstaller::DataModel
