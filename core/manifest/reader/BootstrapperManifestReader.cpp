#include "core/manifest/reader/BootstrapperManifestReader.h"

#include "core/log/Log.h"
#include "core/manifest/reader/ArrayOfObjects.h"
#include "core/manifest/reader/DisplayReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/InstallerManifestReader.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/ManifestReferenceReader.h"
#include "core/manifest/reader/PackageManagerManifestReader.h"
#include "core/manifest/reader/PayloadReader.h"
#include "core/manifest/reader/PreRequisitesReader.h"
#include "core/manifest/reader/StartupProductReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

namespace {

// A shared pointer to the header of the whole record that keeps the record alive.
template <typename Tool> std::shared_ptr<Manifest> HeaderOf(std::unique_ptr<Tool> tool)
{
    std::shared_ptr<Tool> whole(std::move(tool));
    Manifest* header = whole.get();
    return std::shared_ptr<Manifest>(std::move(whole), header);
}

} // namespace

std::unique_ptr<BootstrapperManifest> DeserializeBootstrapperManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing Bootstrapper Manifest from JSON"));
    const QStringList required{QStringLiteral("minimalInstallerVersion"),
                               QStringLiteral("minimalPackageManagerVersion"), QStringLiteral("payloads")};
    auto manifest = std::make_unique<BootstrapperManifest>();
    BootstrapperManifest* record = manifest.get();
    ReadManifestHeaderOfType(*record, root, ManifestType::Bootstrapper);

    using B = BootstrapperManifest;
    const auto text = &JsonValueBase::GetString;
    ReadJsonField(QStringLiteral("manifestVersion"), record, root, &B::SetManifestVersion, text, required);
    ReadJsonField(QStringLiteral("minimalInstallerVersion"), record, root, &B::SetMinimalInstallerVersion,
                  text, required);
    ReadJsonField(QStringLiteral("minimalPackageManagerVersion"), record, root,
                  &B::SetMinimalPackageManagerVersion, text, required);
    ReadJsonField(QStringLiteral("startupProduct"), record, root, &B::SetStartupProduct,
                  &DeserializeStartupProduct, required);
    ReadJsonField(QStringLiteral("logFolderPrefix"), record, root, &B::SetLogFolderPrefix, text, required);
    ReadJsonField(QStringLiteral("adminRightsRequired"), record, root, &B::SetAdminRightsRequired,
                  &JsonValueBase::GetBool, required);
    ReadJsonField(QStringLiteral("display"), record, root, &B::SetDisplay, &DeserializeDisplay, required);
    ReadJsonField<BootstrapperManifest>(QStringLiteral("preRequisites"), record, root, &B::SetPreRequisites,
                                        &DeserializePreRequisites, required);
    ReadJsonArrayField(QStringLiteral("payloads"), root, record, &B::PushBackPayload, &DeserializePayload,
                       required);
    ForEachArrayObject(root, QStringLiteral("packages"), [record](const JsonObject& element) {
        switch (ReadManifestType(element)) {
        case ManifestType::Installer:
            record->packages.append(HeaderOf(DeserializeInstallerManifest(element)));
            break;
        case ManifestType::PackageManager:
            record->packages.append(HeaderOf(DeserializePackageManagerManifest(element)));
            break;
        default:
            break;
        }
    });
    ForEachArrayObject(root, QStringLiteral("includes"), [record](const JsonObject& element) {
        record->PushBackInclude(DeserializeManifestReference(element));
    });

    Core::LogInfo(QStringLiteral("Deserializing Bootstrapper Manifest from JSON - done."));
    return manifest;
}

template <>
std::unique_ptr<BootstrapperManifest> DeserializeManifestFamily<BootstrapperManifest>(const JsonObject& root)
{
    return DeserializeBootstrapperManifest(root);
}

} // namespace BramoInstaller::DataModel
