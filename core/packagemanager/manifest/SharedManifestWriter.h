#pragma once

#include "core/json/JsonDocument.h"
#include "core/manifest/SharedManifest.h"

namespace BramoInstaller::DataModel {

/// Fills the document (made an object when it is not one) with the header and "shortcuts", always
/// written, each shortcut with "id", "path" and "packages" (always written, possibly empty).
void SerializeSharedManifest(const SharedManifest& manifest, Core::Json::JsonDocument& document);

} // namespace BramoInstaller::DataModel
