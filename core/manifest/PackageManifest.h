#pragma once

#include "core/manifest/Manifest.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/PositionIndex.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/version/Version.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

class PackageManifest;
std::unique_ptr<PackageManifest> DeserializePackageManifest(const Core::Json::JsonObject& root);

/// One product release: its dates, product line and display version, the unified package manifests of its
/// components and references to further manifests (its content, its bootstrapper, other channels).
class PackageManifest : public Manifest
{
public:
    PackageManifest();

    Core::Version GetManifestVersion() const { return manifestVersion; }
    Core::Version GetMinimalInstallerVersion() const { return minimalInstallerVersion; }
    QString GetProductDisplayVersion() const { return productDisplayVersion; }
    QString GetProductLineId() const { return productLineId; }
    QString GetProductLineName() const { return productLineName; }
    QString GetProductLineVersion() const { return productLineVersion; }
    ReleaseType GetProductRelease() const { return productRelease; }
    QDateTime GetBuildDate() const { return buildDate; }
    /// ISO 8601; empty while no date was read.
    QString GetBuildDateString() const;
    QDateTime GetPostDate() const { return postDate; }
    /// ISO 8601; empty while no date was read.
    QString GetPostDateString() const;
    QList<std::shared_ptr<ManifestReference>> GetIncludes() const { return includes; }
    QList<std::shared_ptr<UnifiedPackageManifest>> GetPackages() const { return packages; }

protected:
    void SetManifestVersion(const QString& text) { manifestVersion = Core::Version(text); }
    void SetMinimalInstallerVersion(const QString& text) { minimalInstallerVersion = Core::Version(text); }
    void SetProductDisplayVersion(const QString& value) { productDisplayVersion = value; }
    void SetProductLineId(const QString& value) { productLineId = value; }
    void SetProductLineName(const QString& value) { productLineName = value; }
    void SetProductLineVersion(const QString& value) { productLineVersion = value; }
    void SetProductRelease(const ReleaseType& value) { productRelease = value; }
    /// An ISO 8601 date-time, else LogicErrorException "Incorrect build date: <text>".
    void SetBuildDate(const QString& text);
    /// An ISO 8601 date-time, else LogicErrorException "Incorrect post date: <text>".
    void SetPostDate(const QString& text);
    /// Always appended.
    void PushBackInclude(std::shared_ptr<ManifestReference> include) { includes.append(std::move(include)); }
    /// A package with the id, version and language of an earlier one is logged and dropped.
    void PushBackPackage(std::shared_ptr<UnifiedPackageManifest> package);

private:
    friend std::unique_ptr<PackageManifest> DeserializePackageManifest(const Core::Json::JsonObject& root);

    Core::Version manifestVersion;
    Core::Version minimalInstallerVersion;
    QString productDisplayVersion;
    QString productLineId;
    QString productLineVersion;
    QString productLineName;
    ReleaseType productRelease = ReleaseType::Gold;
    QDateTime buildDate;
    QDateTime postDate;
    QList<std::shared_ptr<ManifestReference>> includes;
    QList<std::shared_ptr<UnifiedPackageManifest>> packages;
    PositionIndex packageIndex;
};

} // namespace BramoInstaller::DataModel
