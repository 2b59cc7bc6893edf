#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::ManifestReference)

namespace BramoInstaller::DataModel {

/// Reads the header of the referenced manifest (any type), its "payloads" (a list or one object) and, for
/// a channel manifest only, its "packageVersion" range.
std::unique_ptr<ManifestReference> DeserializeManifestReference(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
