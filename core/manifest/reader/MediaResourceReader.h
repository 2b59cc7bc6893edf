#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/MediaResource.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::MediaResource)

namespace BramoInstaller::DataModel {

/// Reads "fileName", "url", "mimeType", "base64" and "scaleFactor", none required.
MediaResource DeserializeMediaResource(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
