#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/SharedManifest.h"

#include <memory>

namespace BramoInstaller::DataModel {

/// Reads a shared manifest: the header (type sharedmanifest) and "shortcuts", each with "id", "path" and
/// the "packages" that reference it (full manifest headers). A lone object counts as a list of one;
/// duplicate shortcuts and packages are dropped with their warnings. Throws ManifestSchemaException
/// for a missing required key or another type.
std::unique_ptr<SharedManifest> DeserializeSharedManifest(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
