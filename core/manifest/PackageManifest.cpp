#include "core/manifest/PackageManifest.h"

#include "core/log/Log.h"
#include "core/manifest/ManifestDate.h"

namespace BramoInstaller::DataModel {

PackageManifest::PackageManifest()
{
    SetType(ManifestType::PackageManifest);
}

QString PackageManifest::GetBuildDateString() const
{
    return ManifestDateToString(buildDate);
}

QString PackageManifest::GetPostDateString() const
{
    return ManifestDateToString(postDate);
}

void PackageManifest::SetBuildDate(const QString& text)
{
    buildDate = ParseManifestDate(text, QStringLiteral("build"));
}

void PackageManifest::SetPostDate(const QString& text)
{
    postDate = ParseManifestDate(text, QStringLiteral("post"));
}

void PackageManifest::PushBackPackage(std::shared_ptr<UnifiedPackageManifest> package)
{
    const QString key = package->GetId() + QLatin1Char('\n') + package->GetLanguage();
    const Core::Version version = package->GetVersion();
    if (packageIndex.Contains(key, [&](qsizetype at) { return packages.at(at)->GetVersion() == version; })) {
        Core::LogWarning(
            QStringLiteral("<PackageManifest::PushBackPackage> PackageManifest [%1] already has Package [%2]")
                .arg(GetId(), package->GetId()));
        return;
    }
    packageIndex.Insert(key, packages.size());
    packages.append(std::move(package));
}

} // namespace BramoInstaller::DataModel
