#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/DownloadDirectory.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::DownloadDirectory)

namespace BramoInstaller::DataModel {

/// Reads the "linux", "windows" and "mac" role objects, none required; path restrictions in them are
/// ignored.
DownloadDirectory DeserializeDownloadDirectory(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
