#include "core/manifest/reader/PackageManagerManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/DownloadDirectoryReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/InstallationDirectoryReader.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/PayloadReader.h"
#include "core/manifest/reader/RoleDependentDataReader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

std::unique_ptr<PackageManagerManifest> DeserializePackageManagerManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing Mervik Manifest from JSON"));
    auto manifest = std::make_unique<PackageManagerManifest>();
    PackageManagerManifest* record = manifest.get();
    ReadManifestHeaderOfType(*record, root, ManifestType::PackageManager);

    using P = PackageManagerManifest;
    const QStringList none;
    ReadJsonField(QStringLiteral("logFolderPrefix"), record, root, &P::SetLogFolderPrefix,
                  &JsonValueBase::GetString, none);
    ReadJsonField(QStringLiteral("installDir"), record, root, &P::SetInstallationDirectory,
                  &DeserializeInstallationDirectory, none);
    ReadJsonField(QStringLiteral("downloadDir"), record, root, &P::SetDownloadDirectory,
                  &DeserializeDownloadDirectory, none);
    ReadJsonField(QStringLiteral("dataBaseLocation"), record, root, &P::SetDatabaseLocation,
                  &DeserializeRoleDependentData, none);
    ReadJsonField(QStringLiteral("unifiedPackagesCacheLocation"), record, root,
                  &P::SetUnifiedPackagesCacheLocation, &DeserializeRoleDependentData, none);
    Detail::ReadInstallSize(*record, root);
    ReadJsonArrayField(QStringLiteral("payloads"), root, record, &P::PushBackPayload, &DeserializePayload,
                       none);

    Core::LogInfo(QStringLiteral("Deserializing Mervik Manifest from JSON - done."));
    return manifest;
}

template <>
std::unique_ptr<PackageManagerManifest>
DeserializeManifestFamily<PackageManagerManifest>(const JsonObject& root)
{
    return DeserializePackageManagerManifest(root);
}

} // namespace BramoInstaller::DataModel
