#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Display.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::Display)

namespace BramoInstaller::DataModel {

/// Reads "icon", then "icons" (a list or one media object), then "localized" (a list or one object); none
/// is required.
Display DeserializeDisplay(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
