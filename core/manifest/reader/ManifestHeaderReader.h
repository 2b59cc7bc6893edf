#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::Manifest)

namespace BramoInstaller::DataModel {

/// Reads "id", "version", "type" (all required) and "language" (optional) into the header.
void ReadManifestHeader(Manifest& manifest, const Core::Json::JsonObject& object);

/// ReadManifestHeader, then ManifestSchemaException when the type is not the expected one.
void ReadManifestHeaderOfType(Manifest& manifest, const Core::Json::JsonObject& object,
                              ManifestType expected);

/// The manifest type that the object's "type" names.
ManifestType ReadManifestType(const Core::Json::JsonObject& object);

/// A bare manifest object with the full header ("id", "version", "type" required, "language"), read
/// without a type check.
Manifest DeserializeManifestObject(const Core::Json::JsonObject& object);

/// The same reader as DeserializeManifestObject, under the name earlier callers use.
inline Manifest DeserializeManifest(const Core::Json::JsonObject& object)
{
    return DeserializeManifestObject(object);
}

/// A bare manifest object naming another package: "id" and "version" required, "language" and "type"
/// optional.
Manifest DeserializeManifestIdentity(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
