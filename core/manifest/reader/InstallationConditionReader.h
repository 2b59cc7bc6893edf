#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/InstallationCondition.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::InstallationCondition)

namespace BramoInstaller::DataModel {

/// The "installCondition" of a unified package: "requireAdminRights", "expression", "supportedOS" (an
/// object), "supportedIDE" (an object or a list) and "supportedHostArchitecture" (an array of "x86" and
/// "x64"); no key is required.
InstallationCondition DeserializeInstallationCondition(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
