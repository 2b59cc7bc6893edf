#pragma once

#include "core/manifest/Manifest.h"
#include "core/manifest/Payload.h"
#include "core/version/VersionRange.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

class ManifestReference;
std::unique_ptr<ManifestReference> DeserializeManifestReference(const Core::Json::JsonObject& object);

/// The header of another manifest with the files to download for it; for a channel manifest, also the
/// range of package versions it offers (every version unless the reference says otherwise). Lists of
/// references share them (std::shared_ptr), so one reference can sit in several lists.
class ManifestReference : public Manifest
{
public:
    ManifestReference() = default;

    QList<Payload> GetPayloads() const { return payloads; }
    Core::VersionRange GetPackageVersion() const { return packageVersion; }

protected:
    /// A payload whose file name (compared exactly) is already listed is logged and dropped: the first
    /// stays.
    void PushBackPayload(const Payload& payload);
    /// Parsed as a version range; a rejected text throws and keeps the stored range.
    void SetPackageVersion(const QString& text);

private:
    friend std::unique_ptr<ManifestReference>
    DeserializeManifestReference(const Core::Json::JsonObject& object);

    QList<Payload> payloads;
    Core::VersionRange packageVersion;
    // The file names in payloads, so long lists are checked for repeats in constant time.
    QSet<QString> payloadFileNames;
};

} // namespace BramoInstaller::DataModel
