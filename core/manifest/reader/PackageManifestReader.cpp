#include "core/manifest/reader/PackageManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/ArrayOfObjects.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/ManifestReferenceReader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

std::unique_ptr<PackageManifest> DeserializePackageManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing Package Manifest from JSON"));
    const QStringList required{QStringLiteral("buildDate"),          QStringLiteral("productDisplayVersion"),
                               QStringLiteral("productLineId"),      QStringLiteral("productLineName"),
                               QStringLiteral("productLineVersion"), QStringLiteral("productRelease")};
    auto manifest = std::make_unique<PackageManifest>();
    PackageManifest* record = manifest.get();
    ReadManifestHeaderOfType(*record, root, ManifestType::PackageManifest);

    using P = PackageManifest;
    const auto text = &JsonValueBase::GetString;
    ReadJsonField(QStringLiteral("buildDate"), record, root, &P::SetBuildDate, text, required);
    ReadJsonField(QStringLiteral("postDate"), record, root, &P::SetPostDate, text, required);
    ReadJsonField(QStringLiteral("manifestVersion"), record, root, &P::SetManifestVersion, text, required);
    ReadJsonField(QStringLiteral("minimalInstallerVersion"), record, root, &P::SetMinimalInstallerVersion,
                  text, required);
    ReadJsonField(QStringLiteral("productDisplayVersion"), record, root, &P::SetProductDisplayVersion, text,
                  required);
    ReadJsonField(QStringLiteral("productLineId"), record, root, &P::SetProductLineId, text, required);
    ReadJsonField(QStringLiteral("productLineName"), record, root, &P::SetProductLineName, text, required);
    ReadJsonField(QStringLiteral("productLineVersion"), record, root, &P::SetProductLineVersion, text,
                  required);
    ReadJsonField(QStringLiteral("productRelease"), record, root, &P::SetProductRelease, ReleaseTypeNames(),
                  required);
    ForEachArrayObject(root, QStringLiteral("packages"), [record](const JsonObject& element) {
        record->PushBackPackage(DeserializeSharedUnifiedPackageManifest(element));
    });
    ForEachArrayObject(root, QStringLiteral("includes"), [record](const JsonObject& element) {
        RequireManifestTypeOf(
            element,
            {ManifestType::Bootstrapper, ManifestType::ChannelManifest, ManifestType::ContentManifest},
            QStringLiteral("Incorrect object type in 'includes' array in Package Manifest JSON."));
        record->PushBackInclude(DeserializeManifestReference(element));
    });

    Core::LogInfo(QStringLiteral("Deserializing Package Manifest from JSON - done."));
    return manifest;
}

template <>
std::unique_ptr<PackageManifest> DeserializeManifestFamily<PackageManifest>(const JsonObject& root)
{
    return DeserializePackageManifest(root);
}

} // namespace BramoInstaller::DataModel
