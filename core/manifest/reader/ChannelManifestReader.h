#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/ChannelManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/SchemaTypeName.h"

#include <memory>

BRAMO_SCHEMA_TYPE_NAME(DataModel::ChannelManifest)

namespace BramoInstaller::DataModel {

/// Reads the header (type "channelmanifest"), "manifestVersion", and the references of "packages" and
/// "includes" (each read only when it is an array, any referenced type).
std::unique_ptr<ChannelManifest> DeserializeChannelManifest(const Core::Json::JsonObject& root);

template <>
std::unique_ptr<ChannelManifest>
DeserializeManifestFamily<ChannelManifest>(const Core::Json::JsonObject& root);

} // namespace BramoInstaller::DataModel
