#pragma once

#include "core/json/JsonObject.h"
#include "core/packagemanager/manifest/SessionManifest.h"

#include <memory>

namespace BramoInstaller::DataModel {

/// Reads a session manifest: the header (type sessionmanifest), "deferredCustomActions", "eclipse"
/// ("path" required when present, "install", "remove") and "visualStudio" ("install", "remove"), keys in
/// any order. A lone object where a list is expected counts as a list of one; equal IDE actions are
/// dropped with their warnings. Throws ManifestSchemaException for a missing required key or another
/// type, LogicErrorException for a bad id or version; nothing partial is returned.
std::unique_ptr<SessionManifest> DeserializeSessionManifest(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
