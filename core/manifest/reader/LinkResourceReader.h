#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/LinkResource.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::LinkResource)

namespace BramoInstaller::DataModel {

/// Reads "id", "title" (required), "url" (required) and "fileName".
LinkResource DeserializeLinkResource(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
