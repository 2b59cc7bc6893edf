#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/PreRequisiteMessage.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::PreRequisiteMessage)

namespace BramoInstaller::DataModel {

/// "id" (optional): the prerequisite id the texts belong to; "localized" (required): one resource or a list,
/// the first of each language kept.
PreRequisiteMessage DeserializePreRequisiteMessage(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
