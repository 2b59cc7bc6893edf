#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/ContentManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::ContentManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (type "contentmanifest"), the two versions, "payloads" (a list or one object), the
/// unified package manifests of "packages" and the references of "includes", which must name a channel or
/// content manifest. Both lists are read only when they are arrays.
std::unique_ptr<ContentManifest> DeserializeContentManifest(const Core::Json::JsonObject& root);

template <>
std::unique_ptr<ContentManifest>
DeserializeManifestFamily<ContentManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
