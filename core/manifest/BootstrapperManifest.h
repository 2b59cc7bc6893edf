#pragma once

#include "core/manifest/Display.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/Payload.h"
#include "core/manifest/PreRequisitesBase.h"
#include "core/manifest/StartupProduct.h"
#include "core/version/Version.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

class BootstrapperManifest;
std::unique_ptr<BootstrapperManifest> DeserializeBootstrapperManifest(const Core::Json::JsonObject& root);

/// What the bootstrapper needs: the installer and package-manager builds (their manifests, held through the
/// header), the files to fetch, its prerequisites and texts, and the product to start.
class BootstrapperManifest : public Manifest, public PreRequisitesBase
{
public:
    BootstrapperManifest();
    BootstrapperManifest(const BootstrapperManifest& other) = default;
    BootstrapperManifest(BootstrapperManifest&& other) = default;
    BootstrapperManifest& operator=(const BootstrapperManifest& other) = default;
    BootstrapperManifest& operator=(BootstrapperManifest&& other) = default;
    ~BootstrapperManifest() override;

    Core::Version GetManifestVersion() const { return manifestVersion; }
    Core::Version GetMinimalInstallerVersion() const { return minimalInstallerVersion; }
    Core::Version GetMinimalPackageManagerVersion() const { return minimalPackageManagerVersion; }
    QString GetLogFolderPrefix() const { return logFolderPrefix; }
    bool GetAdminRightsRequired() const { return adminRightsRequired; }
    Display GetDisplay() const { return display; }
    QList<std::shared_ptr<ManifestReference>> GetIncludes() const { return includes; }
    /// Each entry is the header of a whole InstallerManifest or PackageManagerManifest, in file order.
    QList<std::shared_ptr<Manifest>> GetPackages() const { return packages; }
    StartupProduct GetStartupProduct() const { return startupProduct; }
    QList<Payload> GetPayloads() const { return payloads; }

protected:
    void SetManifestVersion(const QString& text) { manifestVersion = Core::Version(text); }
    void SetMinimalInstallerVersion(const QString& text) { minimalInstallerVersion = Core::Version(text); }
    void SetMinimalPackageManagerVersion(const QString& text)
    {
        minimalPackageManagerVersion = Core::Version(text);
    }
    void SetLogFolderPrefix(const QString& value) { logFolderPrefix = value; }
    void SetAdminRightsRequired(const bool& value) { adminRightsRequired = value; }
    void SetDisplay(const Display& value) { display = value; }
    void SetStartupProduct(const StartupProduct& value) { startupProduct = value; }
    /// A payload whose file name (compared exactly) is already listed is logged and dropped.
    void PushBackPayload(const Payload& payload);
    /// A reference with the id and version of an earlier one is logged and dropped.
    void PushBackInclude(std::shared_ptr<ManifestReference> include);

private:
    // The reader appends the tool manifests to the packages list directly; no duplicate test applies there.
    friend std::unique_ptr<BootstrapperManifest>
    DeserializeBootstrapperManifest(const Core::Json::JsonObject& root);

    Core::Version manifestVersion;
    Core::Version minimalInstallerVersion;
    Core::Version minimalPackageManagerVersion;
    QString logFolderPrefix;
    bool adminRightsRequired = false;
    Display display;
    QList<std::shared_ptr<ManifestReference>> includes;
    QList<std::shared_ptr<Manifest>> packages;
    StartupProduct startupProduct;
    QList<Payload> payloads;
    QSet<QString> payloadFileNames;
};

} // namespace BramoInstaller::DataModel
