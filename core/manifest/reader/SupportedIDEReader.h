#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/SupportedIDE.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::SupportedIDE)

namespace BramoInstaller::DataModel {

/// "type" (required; an IDE text) and "version" (a range).
SupportedIDE DeserializeSupportedIDE(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
