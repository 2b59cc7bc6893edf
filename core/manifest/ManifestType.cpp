#include "core/manifest/ManifestType.h"

#include "core/exception/CoreException.h"

namespace BramoInstaller::DataModel {

const QHash<QString, ManifestType>& ManifestTypeNames()
{
    static const QHash<QString, ManifestType> names = {
        {QStringLiteral("component"), ManifestType::Component},
        {QStringLiteral("product"), ManifestType::Product},
        {QStringLiteral("bootstrapper"), ManifestType::Bootstrapper},
        {QStringLiteral("installer"), ManifestType::Installer},
        {QStringLiteral("packagemanager"), ManifestType::PackageManager},
        {QStringLiteral("channelmanifest"), ManifestType::ChannelManifest},
        {QStringLiteral("contentmanifest"), ManifestType::ContentManifest},
        {QStringLiteral("cupfilemanifest"), ManifestType::CupFileManifest},
        {QStringLiteral("packagemanifest"), ManifestType::PackageManifest},
        {QStringLiteral("sessionmanifest"), ManifestType::SessionManifest},
        {QStringLiteral("statemanifest"), ManifestType::StateManifest},
        {QStringLiteral("cup"), ManifestType::Cup},
        {QStringLiteral("exe"), ManifestType::Exe},
        {QStringLiteral("msi"), ManifestType::Msi},
        {QStringLiteral("rpm"), ManifestType::Rpm},
        {QStringLiteral("tgz"), ManifestType::Tgz},
        {QStringLiteral("zip"), ManifestType::Zip},
        {QStringLiteral("filelistmanifest"), ManifestType::FileListManifest},
        {QStringLiteral("downloadconfig"), ManifestType::DownloadConfig},
        {QStringLiteral("sharedmanifest"), ManifestType::SharedManifest},
    };
    return names;
}

namespace {
const bool tableReady = !ManifestTypeNames().isEmpty();
} // namespace

ManifestType StringToManifestType(const QString& text)
{
    const auto& names = ManifestTypeNames();
    const auto it = names.constFind(text);
    if (it == names.constEnd()) {
        throw Core::CoreException(
            QStringLiteral("'%1' is unknown manifest type name. Conversion to manifest type is failed.")
                .arg(text));
    }
    return it.value();
}

QString ManifestTypeToString(ManifestType type)
{
    const auto& names = ManifestTypeNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == type) {
            return it.key();
        }
    }
    throw Core::CoreException(
        QStringLiteral("'%1' is missing in manifest type mapping table. Conversion to string is failed.")
            .arg(static_cast<int>(type)));
}

bool IsRemovedByFileList(ManifestType type)
{
    return type == ManifestType::Zip || type == ManifestType::Tgz;
}

} // namespace BramoInstaller::DataModel
