#include "core/manifest/ManifestReference.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

void ManifestReference::PushBackPayload(const Payload& payload)
{
    const QString fileName = payload.GetFileName();
    if (payloadFileNames.contains(fileName)) {
        Core::LogWarning(
            QStringLiteral("<ManifestReference::PushBackPayload> ManifestReference [%1] already has "
                           "payload with filename [%2]")
                .arg(GetId(), fileName));
        return;
    }
    payloadFileNames.insert(fileName);
    payloads.append(payload);
}

void ManifestReference::SetPackageVersion(const QString& text)
{
    packageVersion = Core::VersionRange(text);
}

} // namespace BramoInstaller::DataModel
