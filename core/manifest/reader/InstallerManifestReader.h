#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/InstallerManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::InstallerManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (type "installer"), the required "installerCacheLocation" and
/// "downloadCacheLocation", and the optional "logFolderPrefix", "adminRightsRequired", "installDir",
/// "downloadDir", "preRequisites", "installSize", "payloads", "packages" (package-manager manifests),
/// "includes" (references) and "display". "packages" and "includes" are read only when they are arrays; no
/// other key of the unified package format is read.
std::unique_ptr<InstallerManifest> DeserializeInstallerManifest(const Core::Json::JsonObject& root);

template <>
std::unique_ptr<InstallerManifest>
DeserializeManifestFamily<InstallerManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
