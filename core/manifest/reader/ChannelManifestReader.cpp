#include "core/manifest/reader/ChannelManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/ArrayOfObjects.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/ManifestReferenceReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

std::unique_ptr<ChannelManifest> DeserializeChannelManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing Channel Manifest from JSON"));
    auto manifest = std::make_unique<ChannelManifest>();
    ChannelManifest* record = manifest.get();
    ReadManifestHeaderOfType(*record, root, ManifestType::ChannelManifest);
    ReadJsonField(QStringLiteral("manifestVersion"), record, root, &ChannelManifest::SetManifestVersion,
                  &JsonValueBase::GetString, QStringList());
    ForEachArrayObject(root, QStringLiteral("packages"), [record](const JsonObject& element) {
        record->PushBackPackage(DeserializeManifestReference(element));
    });
    ForEachArrayObject(root, QStringLiteral("includes"), [record](const JsonObject& element) {
        record->PushBackInclude(DeserializeManifestReference(element));
    });
    // The closing line keeps the wording that log readers already search for.
    Core::LogInfo(QStringLiteral("Deserializing Channel Manifest from JSON -done."));
    return manifest;
}

template <>
std::unique_ptr<ChannelManifest> DeserializeManifestFamily<ChannelManifest>(const JsonObject& root)
{
    return DeserializeChannelManifest(root);
}

} // namespace BramoInstaller::DataModel
