#include "core/manifest/BootstrapperManifest.h"

#include "core/log/Log.h"

#include <algorithm>

namespace BramoInstaller::DataModel {

BootstrapperManifest::BootstrapperManifest()
{
    SetType(ManifestType::Bootstrapper);
}

BootstrapperManifest::~BootstrapperManifest() = default;

void BootstrapperManifest::PushBackPayload(const Payload& payload)
{
    const QString fileName = payload.GetFileName();
    if (payloadFileNames.contains(fileName)) {
        Core::LogWarning(QStringLiteral("<BootstrapperManifest::PushBackPayload>. BootstrapperManifest [%1] "
                                        "already has Payload file [%2]")
                             .arg(GetId(), fileName));
        return;
    }
    payloadFileNames.insert(fileName);
    payloads.append(payload);
}

void BootstrapperManifest::PushBackInclude(std::shared_ptr<ManifestReference> include)
{
    const bool present = std::any_of(
        includes.cbegin(), includes.cend(), [&include](const std::shared_ptr<ManifestReference>& entry) {
            return entry->GetId() == include->GetId() && entry->GetVersion() == include->GetVersion();
        });
    if (present) {
        Core::LogWarning(QStringLiteral("<BootstrapperManifest::PushBackInclude>. BootstrapperManifest [%1] "
                                        "already has Include [%2] with version [%3]")
                             .arg(GetId(), include->GetId(), include->GetVersion().ToString()));
        return;
    }
    includes.append(std::move(include));
}

} // namespace BramoInstaller::DataModel
