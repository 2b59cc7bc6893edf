#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/PackageState.h"
#include "core/manifest/StateManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::StateManifest)
BRAMO_SCHEMA_TYPE_NAME(DataModel::PackageState)

namespace BramoInstaller::DataModel {

/// Reads the header (type "statemanifest"), "manifestVersion", the two dates, the text members of
/// "settings" and the package states of "packages" (read only when it is an array); all optional.
std::unique_ptr<StateManifest> DeserializeStateManifest(const Core::Json::JsonObject& root);

/// Reads a package's header ("id", "version", "type" required, "language"), its "installState" (required,
/// "installed" or "notinstalled" in any letter case), "installDir" and "installSize".
PackageState DeserializePackageState(const Core::Json::JsonObject& object);

template <>
std::unique_ptr<StateManifest> DeserializeManifestFamily<StateManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
