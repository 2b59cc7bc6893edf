#include "core/manifest/DownloadConfigurationManifest.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

DownloadConfigurationManifest::DownloadConfigurationManifest()
{
    SetType(ManifestType::DownloadConfig);
}

void DownloadConfigurationManifest::PushBackPackage(const Manifest& package)
{
    const QString key = package.GetId() + QLatin1Char('\n') + package.GetLanguage();
    const Core::Version version = package.GetVersion();
    if (packageIndex.Contains(key, [&](qsizetype at) { return packages.at(at).GetVersion() == version; })) {
        Core::LogWarning(QStringLiteral("<DownloadConfigurationManifest::PushBackPackage>. "
                                        "DownloadConfigurationManifest %1 already has Package %2")
                             .arg(GetId(), package.GetId()));
        return;
    }
    packageIndex.Insert(key, packages.size());
    packages.append(package);
}

} // namespace BramoInstaller::DataModel
