#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::PackageManagerManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (type "packagemanager"), "logFolderPrefix", "installDir", "downloadDir",
/// "dataBaseLocation", "unifiedPackagesCacheLocation", "installSize" and "payloads"; all optional, and no
/// other key of the unified package format.
std::unique_ptr<PackageManagerManifest> DeserializePackageManagerManifest(const Core::Json::JsonObject& root);

template <>
std::unique_ptr<PackageManagerManifest>
DeserializeManifestFamily<PackageManagerManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
