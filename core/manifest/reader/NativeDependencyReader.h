#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/NativeDependency.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::NativeDependency)

namespace BramoInstaller::DataModel {

/// "type" (recommended, required or optional in any case), "debName", "debVersion", "rpmName",
/// "rpmVersion" and "supportedOS" (a definition or a list of them); no key is required.
NativeDependency DeserializeNativeDependency(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
