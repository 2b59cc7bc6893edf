#include "core/manifest/ContentManifest.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

ContentManifest::ContentManifest()
{
    SetType(ManifestType::ContentManifest);
}

void ContentManifest::PushBackPayload(const Payload& payload)
{
    const QString fileName = payload.GetFileName();
    if (payloadFileNames.contains(fileName)) {
        Core::LogWarning(QStringLiteral("<ContentManifest::PushBackPayload> ContentManifest [%1] already has "
                                        "payload with filename [%2]")
                             .arg(GetId(), fileName));
        return;
    }
    payloadFileNames.insert(fileName);
    payloads.append(payload);
}

void ContentManifest::PushBackInclude(std::shared_ptr<ManifestReference> include)
{
    const Core::Version version = include->GetVersion();
    const ManifestType type = include->GetType();
    if (includeIndex.Contains(include->GetId(), [&](qsizetype at) {
            return includes.at(at)->GetVersion() == version && includes.at(at)->GetType() == type;
        })) {
        Core::LogWarning(
            QStringLiteral("<ContentManifest::PushBackInclude> ContentManifest [%1] already has Include [%2]")
                .arg(GetId(), include->GetId()));
        return;
    }
    includeIndex.Insert(include->GetId(), includes.size());
    includes.append(std::move(include));
}

void ContentManifest::PushBackPackage(std::shared_ptr<UnifiedPackageManifest> package)
{
    const Core::Version version = package->GetVersion();
    if (packageIndex.Contains(package->GetId(),
                              [&](qsizetype at) { return packages.at(at)->GetVersion() == version; })) {
        Core::LogWarning(
            QStringLiteral("<ContentManifest::PushBackPackage> ContentManifest [%1] already has Package [%2]")
                .arg(GetId(), package->GetId()));
        return;
    }
    packageIndex.Insert(package->GetId(), packages.size());
    packages.append(std::move(package));
}

} // namespace BramoInstaller::DataModel
