#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/LocalizedResource.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::LocalizedResource)

namespace BramoInstaller::DataModel {

/// Reads the texts of one language; "language" and "title" are required (their values may be empty).
LocalizedResource DeserializeLocalizedResource(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
