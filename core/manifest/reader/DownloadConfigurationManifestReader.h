#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/DownloadConfigurationManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::DownloadConfigurationManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (type "downloadconfig"), "manifestVersion", the required "startupProduct", "display"
/// and the required "packages" (bare manifest objects with the full header, a list or one object).
std::unique_ptr<DownloadConfigurationManifest>
DeserializeDownloadConfigurationManifest(const Core::Json::JsonObject& root);

template <>
std::unique_ptr<DownloadConfigurationManifest>
DeserializeManifestFamily<DownloadConfigurationManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
