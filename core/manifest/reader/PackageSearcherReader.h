#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/DebSearcher.h"
#include "core/manifest/RpmSearcher.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::DebSearcher)
BRAMO_SCHEMA_TYPE_NAME(DataModel::RpmSearcher)

// The DEB and RPM parts of native dependencies and searchers, read at the level of their own classes.
namespace BramoInstaller::DataModel {

/// "debName" (checked against the DEB name pattern), then "debVersion" (a range); both optional.
void ReadDebSearcherKeys(DebSearcher& record, const Core::Json::JsonObject& object);

/// "rpmName" (checked against the RPM name pattern), then "rpmVersion" (a range); both optional.
void ReadRpmSearcherKeys(RpmSearcher& record, const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
