#include "core/manifest/ChannelManifest.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

namespace {

// Appends unless an entry with the same id and version is there already; false when it was a duplicate.
bool AppendUnlessPresent(QList<std::shared_ptr<ManifestReference>>& list, PositionIndex& index,
                         std::shared_ptr<ManifestReference> reference)
{
    const Core::Version version = reference->GetVersion();
    if (index.Contains(reference->GetId(),
                       [&](qsizetype at) { return list.at(at)->GetVersion() == version; })) {
        return false;
    }
    index.Insert(reference->GetId(), list.size());
    list.append(std::move(reference));
    return true;
}

} // namespace

ChannelManifest::ChannelManifest()
{
    SetType(ManifestType::ChannelManifest);
}

void ChannelManifest::PushBackInclude(std::shared_ptr<ManifestReference> include)
{
    const QString id = include->GetId();
    if (!AppendUnlessPresent(includes, includeIndex, std::move(include))) {
        Core::LogWarning(
            QStringLiteral(
                "<ChannelManifest::PushBackInclude>. ChannelManifest [%1] already has Include [%2]")
                .arg(GetId(), id));
    }
}

void ChannelManifest::PushBackPackage(std::shared_ptr<ManifestReference> package)
{
    const QString id = package->GetId();
    if (!AppendUnlessPresent(packages, packageIndex, std::move(package))) {
        Core::LogWarning(
            QStringLiteral(
                "<ChannelManifest::PushBackPackage>. ChannelManifest [%1] already has Package [%2]")
                .arg(GetId(), id));
    }
}

} // namespace BramoInstaller::DataModel
