#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Condition.h"
#include "core/manifest/DetectionCondition.h"
#include "core/manifest/ExecutionCondition.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::Condition)

// Each reads the one required key "expression"; its absence is reported for the class Condition, whichever
// kind of condition is read.
namespace BramoInstaller::DataModel {

Condition DeserializeCondition(const Core::Json::JsonObject& object);
DetectionCondition DeserializeDetectionCondition(const Core::Json::JsonObject& object);
ExecutionCondition DeserializeExecutionCondition(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
