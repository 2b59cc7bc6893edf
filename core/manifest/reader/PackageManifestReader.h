#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::PackageManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (type "packagemanifest"), the dates, versions and product-line texts ("buildDate",
/// "productDisplayVersion", "productLineId", "productLineName", "productLineVersion" and "productRelease"
/// required), the unified package manifests of "packages" and the references of "includes", which must
/// name a bootstrapper, channel or content manifest. Both lists are read only when they are arrays.
std::unique_ptr<PackageManifest> DeserializePackageManifest(const Core::Json::JsonObject& root);

template <>
std::unique_ptr<PackageManifest>
DeserializeManifestFamily<PackageManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
