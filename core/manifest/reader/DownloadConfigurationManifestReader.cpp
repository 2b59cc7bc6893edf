#include "core/manifest/reader/DownloadConfigurationManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/DisplayReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/StartupProductReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

std::unique_ptr<DownloadConfigurationManifest>
DeserializeDownloadConfigurationManifest(const JsonObject& root)
{
    // The log lines keep the wording that log readers already search for.
    Core::LogInfo(QStringLiteral("Deserializing Download Configiration Manifest from JSON"));
    const QStringList required{QStringLiteral("startupProduct"), QStringLiteral("packages")};
    auto manifest = std::make_unique<DownloadConfigurationManifest>();
    DownloadConfigurationManifest* record = manifest.get();
    ReadManifestHeaderOfType(*record, root, ManifestType::DownloadConfig);

    using D = DownloadConfigurationManifest;
    ReadJsonField(QStringLiteral("manifestVersion"), record, root, &D::SetManifestVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("startupProduct"), record, root, &D::SetStartupProduct,
                  &DeserializeStartupProduct, required);
    ReadJsonField(QStringLiteral("display"), record, root, &D::SetDisplay, &DeserializeDisplay, required);
    ReadJsonArrayField(QStringLiteral("packages"), root, record, &D::PushBackPackage,
                       &DeserializeManifestObject, required);

    Core::LogInfo(QStringLiteral("Deserializing Download Configiration Manifest from JSON - done."));
    return manifest;
}

template <>
std::unique_ptr<DownloadConfigurationManifest>
DeserializeManifestFamily<DownloadConfigurationManifest>(const JsonObject& root)
{
    return DeserializeDownloadConfigurationManifest(root);
}

} // namespace BramoInstaller::DataModel
