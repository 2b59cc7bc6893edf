#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/BlockingProcess.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::BlockingProcess)

namespace BramoInstaller::DataModel {

/// "name", "path" and "executeAtMode" (an array of install-mode words); no key is required.
BlockingProcess DeserializeBlockingProcess(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
