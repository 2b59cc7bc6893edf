#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/ARP.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::ARP)

namespace BramoInstaller::DataModel {

/// Reads "id", "publisher", "helpLink", "urlInfoAbout", "urlUpdateInfo" and "icon", none required; without
/// "publisher" the default publisher stays.
ARP DeserializeARP(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
