#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::UnifiedPackageManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (any manifest type) and every optional key of a unified package manifest; a manifest
/// with the header alone yields the record's defaults. The product tags stand under "PushBackProductTag".
std::unique_ptr<UnifiedPackageManifest> DeserializeUnifiedPackageManifest(const Core::Json::JsonObject& root);

/// DeserializeUnifiedPackageManifest for the packages that package and content manifests hold shared: the
/// record and its shared ownership in one allocation.
std::shared_ptr<UnifiedPackageManifest>
DeserializeSharedUnifiedPackageManifest(const Core::Json::JsonObject& root);

namespace Detail {
/// The "installSize" object, when present: "installDir" as the directory size, each "additionalDirs"
/// member as one additional size.
void ReadInstallSize(UnifiedPackageManifest& record, const Core::Json::JsonObject& root);
/// Everything the unified package readers read into a new record, between their opening and closing lines.
void ReadUnifiedPackageManifest(UnifiedPackageManifest& record, const Core::Json::JsonObject& root);
} // namespace Detail

template <>
std::unique_ptr<UnifiedPackageManifest>
DeserializeManifestFamily<UnifiedPackageManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
