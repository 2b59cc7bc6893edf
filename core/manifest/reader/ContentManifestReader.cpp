#include "core/manifest/reader/ContentManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/ArrayOfObjects.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/ManifestReferenceReader.h"
#include "core/manifest/reader/PayloadReader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

std::unique_ptr<ContentManifest> DeserializeContentManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing Content Manifest from JSON"));
    auto manifest = std::make_unique<ContentManifest>();
    ContentManifest* record = manifest.get();
    ReadManifestHeaderOfType(*record, root, ManifestType::ContentManifest);

    using C = ContentManifest;
    const QStringList none;
    ReadJsonField(QStringLiteral("manifestVersion"), record, root, &C::SetManifestVersion,
                  &JsonValueBase::GetString, none);
    ReadJsonField(QStringLiteral("minimalPackageManagerVersion"), record, root,
                  &C::SetMinimalPackageManagerVersion, &JsonValueBase::GetString, none);
    ReadJsonArrayField(QStringLiteral("payloads"), root, record, &C::PushBackPayload, &DeserializePayload,
                       none);
    ForEachArrayObject(root, QStringLiteral("packages"), [record](const JsonObject& element) {
        record->PushBackPackage(DeserializeSharedUnifiedPackageManifest(element));
    });
    ForEachArrayObject(root, QStringLiteral("includes"), [record](const JsonObject& element) {
        RequireManifestTypeOf(
            element, {ManifestType::ChannelManifest, ManifestType::ContentManifest},
            QStringLiteral("Incorrect object type in 'includes' array in Content Manifest JSON."));
        record->PushBackInclude(DeserializeManifestReference(element));
    });

    Core::LogInfo(QStringLiteral("Deserializing Content Manifest from JSON - done."));
    return manifest;
}

template <>
std::unique_ptr<ContentManifest> DeserializeManifestFamily<ContentManifest>(const JsonObject& root)
{
    return DeserializeContentManifest(root);
}

} // namespace BramoInstaller::DataModel
