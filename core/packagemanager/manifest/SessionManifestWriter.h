#pragma once

#include "core/json/JsonDocument.h"
#include "core/packagemanager/manifest/SessionManifest.h"

namespace BramoInstaller::DataModel {

/// Fills the document (made an object when it is not one) with the header and only the groups that hold
/// work: "eclipse" when an Eclipse list is not empty, "visualStudio" when a Visual Studio list is not
/// empty, "deferredCustomActions" when there are any. Certificate file names are not written.
void SerializeSessionManifest(const SessionManifest& manifest, Core::Json::JsonDocument& document);

} // namespace BramoInstaller::DataModel
