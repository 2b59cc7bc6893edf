#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/FileListManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::FileListManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (type "filelistmanifest"), "versionedFilesSupport", "files" and "folderMapping". File
/// entries without "fileName" and empty mapping names or targets are skipped; a "files" value that is no
/// array and a "folderMapping" value that is no object are ignored.
std::unique_ptr<FileListManifest> DeserializeFileListManifest(const Core::Json::JsonObject& root);

template <>
std::unique_ptr<FileListManifest>
DeserializeManifestFamily<FileListManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
