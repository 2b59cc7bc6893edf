#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/StartupProduct.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::StartupProduct)

namespace BramoInstaller::DataModel {

/// Reads "id" (required), "packageId", "version" and "language".
StartupProduct DeserializeStartupProduct(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
