#pragma once

#include "core/manifest/Display.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/PositionIndex.h"
#include "core/manifest/StartupProduct.h"
#include "core/version/Version.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

class DownloadConfigurationManifest;
std::unique_ptr<DownloadConfigurationManifest>
DeserializeDownloadConfigurationManifest(const Core::Json::JsonObject& root);

/// What a download-only run prepared: the product to start, the headers of the downloaded packages and the
/// display texts.
class DownloadConfigurationManifest : public Manifest
{
public:
    DownloadConfigurationManifest();

    Core::Version GetManifestVersion() const { return manifestVersion; }
    StartupProduct GetStartupProduct() const { return startupProduct; }
    QList<Manifest> GetPackages() const { return packages; }
    Display GetDisplay() const { return display; }

protected:
    void SetManifestVersion(const QString& text) { manifestVersion = Core::Version(text); }
    void SetStartupProduct(const StartupProduct& value) { startupProduct = value; }
    void SetDisplay(const Display& value) { display = value; }
    /// A package with the id, version and language of an earlier one is logged and dropped.
    void PushBackPackage(const Manifest& package);

private:
    friend std::unique_ptr<DownloadConfigurationManifest>
    DeserializeDownloadConfigurationManifest(const Core::Json::JsonObject& root);

    Core::Version manifestVersion;
    StartupProduct startupProduct;
    QList<Manifest> packages;
    Display display;
    PositionIndex packageIndex;
};

} // namespace BramoInstaller::DataModel
