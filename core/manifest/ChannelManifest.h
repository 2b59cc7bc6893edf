#pragma once

#include "core/manifest/Manifest.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/PositionIndex.h"
#include "core/version/Version.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

class ChannelManifest;
std::unique_ptr<ChannelManifest> DeserializeChannelManifest(const Core::Json::JsonObject& root);

/// A release channel: references to the package (product) manifests it offers and to further manifests.
class ChannelManifest : public Manifest
{
public:
    ChannelManifest();

    Core::Version GetManifestVersion() const { return manifestVersion; }
    QList<std::shared_ptr<ManifestReference>> GetIncludes() const { return includes; }
    QList<std::shared_ptr<ManifestReference>> GetPackages() const { return packages; }

protected:
    void SetManifestVersion(const QString& text) { manifestVersion = Core::Version(text); }
    /// A reference with the id and version of an earlier one is logged and dropped.
    void PushBackInclude(std::shared_ptr<ManifestReference> include);
    /// A reference with the id and version of an earlier one is logged and dropped.
    void PushBackPackage(std::shared_ptr<ManifestReference> package);

private:
    friend std::unique_ptr<ChannelManifest> DeserializeChannelManifest(const Core::Json::JsonObject& root);

    Core::Version manifestVersion;
    QList<std::shared_ptr<ManifestReference>> includes;
    QList<std::shared_ptr<ManifestReference>> packages;
    PositionIndex includeIndex;
    PositionIndex packageIndex;
};

} // namespace BramoInstaller::DataModel
