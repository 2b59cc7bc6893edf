/*
 * Declares the reader for the QString form of RoleDependentData and the text that names this type
 * in schema messages.
 */
#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/RoleDependentData.h"
#include "core/manifest/reader/SchemaTypeName.h"

// The shorter macro would yield "RoleDependentData<QString>", without the inner "class", so the
// text is given in full.
BRAMO_SCHEMA_TYPE_NAME_TEXT(BramoInstaller::DataModel::RoleDependentData<QString>,
                            "class BramoInstaller::DataModel::RoleDependentData<class QString>")

namespace BramoInstaller::DataModel {

/// Reads "perMachine" and "perUser", both optional.
RoleDependentData<QString> DeserializeRoleDependentData(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
