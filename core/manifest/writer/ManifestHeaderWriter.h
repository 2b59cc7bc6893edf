#pragma once

#include "core/json/JsonValueBase.h"
#include "core/manifest/Manifest.h"

namespace BramoInstaller::DataModel {

/// Writes "id", "version", "type" and, when it is not empty, "language" into the object (which must be
/// a JSON object; otherwise nothing is written).
void SerializeManifestHeader(const Manifest& manifest, Core::Json::JsonValueBase& object);

} // namespace BramoInstaller::DataModel
