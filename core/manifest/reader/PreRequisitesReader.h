#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/PreRequisites.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::PreRequisites)

namespace BramoInstaller::DataModel {

/// The "preRequisites" object of the bootstrapper, installer and unified package manifests; no key is
/// required. "supportedOS" may be an object or a list of objects, of which the last stands;
/// "unsupportedFileSystems", "supportedHostArchitecture" and "visualStudioRunning" must be arrays.
PreRequisites DeserializePreRequisites(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
