#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/OperatingSystemDefinition.h"
#include "core/manifest/SupportedOperatingSystem.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::OperatingSystemDefinition)
BRAMO_SCHEMA_TYPE_NAME(DataModel::SupportedOperatingSystem)

namespace BramoInstaller::DataModel {

/// "type" (required; an operating-system text in any case) and then "version" (a range), so the macOS
/// numbering rule applies to macOS definitions.
OperatingSystemDefinition DeserializeOperatingSystemDefinition(const Core::Json::JsonObject& object);

/// "type" (a prerequisite type in any case; an unknown text keeps Warning), "supported" and "unsupported"
/// (a definition or a list of them).
SupportedOperatingSystem DeserializeSupportedOperatingSystem(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
