#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Searcher.h"
#include "core/manifest/reader/SchemaTypeName.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::Searcher)

namespace BramoInstaller::DataModel {

/// One element of a unified package's "searchers". Only "id" (a text or a list of texts, possibly empty) is
/// required; the kind of searcher is not written but follows from the keys present.
Searcher DeserializeSearcher(const Core::Json::JsonObject& object);

} // namespace BramoInstaller::DataModel
