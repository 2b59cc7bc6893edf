#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/InstallationDirectory.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::InstallationDirectory)

namespace BramoInstaller::DataModel {

/// Reads "id", the "linux", "windows" and "mac" role objects, "fixed", and then each platform object's
/// "notAllowedSymbols"; no key is required.
InstallationDirectory DeserializeInstallationDirectory(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
