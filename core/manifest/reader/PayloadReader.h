#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Payload.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::Payload)

namespace BramoInstaller::DataModel {

/// Reads "cache", "preDownload", "fileName" (required), "size", "url" and the digests.
Payload DeserializePayload(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
