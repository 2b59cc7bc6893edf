#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/CustomPreRequisite.h"
#include "core/manifest/PreRequisiteId.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::CustomPreRequisite)
BRAMO_SCHEMA_TYPE_NAME(DataModel::PreRequisiteId)

namespace BramoInstaller::DataModel {

/// "expression", "fileName", "function", "certificateFileNames", "parameters", and the arrays
/// "executeAtMode", "executeAtSequence" and "ids"; no key is required.
CustomPreRequisite DeserializeCustomPreRequisite(const Core::Json::JsonObject& object);

/// "id" (required) and "type" (a prerequisite type in any case; an unknown text keeps Warning).
PreRequisiteId DeserializePreRequisiteId(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
