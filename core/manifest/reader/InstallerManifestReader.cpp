#include "core/manifest/reader/InstallerManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/DisplayReader.h"
#include "core/manifest/reader/DownloadDirectoryReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/InstallationDirectoryReader.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/ManifestReferenceReader.h"
#include "core/manifest/reader/PackageManagerManifestReader.h"
#include "core/manifest/reader/PayloadReader.h"
#include "core/manifest/reader/PreRequisitesReader.h"
#include "core/manifest/reader/RoleDependentDataReader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

std::unique_ptr<InstallerManifest> DeserializeInstallerManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing Installer Manifest from JSON"));
    const QStringList required{QStringLiteral("installerCacheLocation"),
                               QStringLiteral("downloadCacheLocation")};
    auto manifest = std::make_unique<InstallerManifest>();
    InstallerManifest* record = manifest.get();
    ReadManifestHeaderOfType(*record, root, ManifestType::Installer);

    using I = InstallerManifest;
    const QStringList none;
    ReadJsonField(QStringLiteral("logFolderPrefix"), record, root, &I::SetLogFolderPrefix,
                  &JsonValueBase::GetString, none);
    ReadJsonField(QStringLiteral("adminRightsRequired"), record, root, &I::SetAdminRightsRequired,
                  &JsonValueBase::GetBool, none);
    ReadJsonField(QStringLiteral("installDir"), record, root, &I::SetInstallationDirectory,
                  &DeserializeInstallationDirectory, none);
    ReadJsonField(QStringLiteral("downloadDir"), record, root, &I::SetDownloadDirectory,
                  &DeserializeDownloadDirectory, none);
    ReadJsonField(QStringLiteral("installerCacheLocation"), record, root, &I::SetInstallerCacheLocation,
                  &DeserializeRoleDependentData, required);
    ReadJsonField(QStringLiteral("downloadCacheLocation"), record, root, &I::SetDownloadCacheLocation,
                  &DeserializeRoleDependentData, required);
    ReadJsonField<InstallerManifest>(QStringLiteral("preRequisites"), record, root, &I::SetPreRequisites,
                                     &DeserializePreRequisites, none);
    Detail::ReadInstallSize(*record, root);
    ReadJsonArrayField(QStringLiteral("payloads"), root, record, &I::PushBackPayload, &DeserializePayload,
                       required);

    const QString packagesKey = QStringLiteral("packages");
    if (root.HasMember(packagesKey) && root.At(packagesKey).IsArray()) {
        const JsonValueBase packages = root.At(packagesKey);
        const unsigned count = packages.ArraySize();
        for (unsigned i = 0; i < count; ++i) {
            std::shared_ptr<PackageManagerManifest> package =
                DeserializePackageManagerManifest(packages.At(i).GetJsonObject());
            record->PushBackPackage(std::move(package));
        }
    }
    const QString includesKey = QStringLiteral("includes");
    if (root.HasMember(includesKey) && root.At(includesKey).IsArray()) {
        const JsonValueBase includes = root.At(includesKey);
        const unsigned count = includes.ArraySize();
        for (unsigned i = 0; i < count; ++i) {
            std::shared_ptr<ManifestReference> include =
                DeserializeManifestReference(includes.At(i).GetJsonObject());
            record->PushBackInclude(std::move(include));
        }
    }
    ReadJsonField(QStringLiteral("display"), record, root, &I::SetDisplay, &DeserializeDisplay, none);

    Core::LogInfo(QStringLiteral("Deserializing Installer Manifest from JSON - done."));
    return manifest;
}

template <>
std::unique_ptr<InstallerManifest> DeserializeManifestFamily<InstallerManifest>(const JsonObject& root)
{
    return DeserializeInstallerManifest(root);
}

} // namespace BramoInstaller::DataModel
