#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/BootstrapperManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::BootstrapperManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (type "bootstrapper"), the versions ("minimalInstallerVersion" and
/// "minimalPackageManagerVersion" required), "startupProduct", "logFolderPrefix", "adminRightsRequired",
/// "display", "preRequisites", the required "payloads", the installer and package-manager manifests of
/// "packages" (elements of other types are skipped) and the references of "includes".
std::unique_ptr<BootstrapperManifest> DeserializeBootstrapperManifest(const Core::Json::JsonObject& root);

template <>
std::unique_ptr<BootstrapperManifest>
DeserializeManifestFamily<BootstrapperManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
