#pragma once

#include "core/manifest/Manifest.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/Payload.h"
#include "core/manifest/PositionIndex.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/version/Version.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

class ContentManifest;
std::unique_ptr<ContentManifest> DeserializeContentManifest(const Core::Json::JsonObject& root);

/// The packages of a product with the payloads they share and references to further content. A content
/// manifest may carry tens of thousands of packages, so its duplicate tests look entries up by key.
class ContentManifest : public Manifest
{
public:
    ContentManifest();

    Core::Version GetManifestVersion() const { return manifestVersion; }
    Core::Version GetMinimalPackageManagerVersion() const { return minimalPackageManagerVersion; }
    QList<Payload> GetPayloads() const { return payloads; }
    QList<std::shared_ptr<ManifestReference>> GetIncludes() const { return includes; }
    QList<std::shared_ptr<UnifiedPackageManifest>> GetPackages() const { return packages; }

protected:
    void SetManifestVersion(const QString& text) { manifestVersion = Core::Version(text); }
    void SetMinimalPackageManagerVersion(const QString& text)
    {
        minimalPackageManagerVersion = Core::Version(text);
    }
    /// A payload whose file name (compared exactly) is already listed is logged and dropped.
    void PushBackPayload(const Payload& payload);
    /// A reference with the id, version and manifest type of an earlier one is logged and dropped.
    void PushBackInclude(std::shared_ptr<ManifestReference> include);
    /// A package with the id and version of an earlier one (whatever its language) is logged and dropped.
    void PushBackPackage(std::shared_ptr<UnifiedPackageManifest> package);

private:
    friend std::unique_ptr<ContentManifest> DeserializeContentManifest(const Core::Json::JsonObject& root);

    Core::Version manifestVersion;
    Core::Version minimalPackageManagerVersion;
    QList<Payload> payloads;
    QList<std::shared_ptr<ManifestReference>> includes;
    QList<std::shared_ptr<UnifiedPackageManifest>> packages;
    QSet<QString> payloadFileNames;
    PositionIndex includeIndex;
    PositionIndex packageIndex;
};

} // namespace BramoInstaller::DataModel
