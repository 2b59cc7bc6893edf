#include "core/manifest/InstallerManifest.h"

#include "core/log/Log.h"

#include <algorithm>

namespace BramoInstaller::DataModel {

namespace {

template <typename Entry> bool HasIdAndVersion(const QList<Entry>& list, const Manifest& candidate)
{
    return std::any_of(list.cbegin(), list.cend(), [&candidate](const Entry& entry) {
        return entry->GetId() == candidate.GetId() && entry->GetVersion() == candidate.GetVersion();
    });
}

} // namespace

InstallerManifest::~InstallerManifest() = default;

void InstallerManifest::PushBackInclude(std::shared_ptr<ManifestReference> include)
{
    if (HasIdAndVersion(includes, *include)) {
        Core::LogWarning(
            QStringLiteral("<InstallerManifest::PushBackInclude>. InstallerManifest [%1] already "
                           "has Include [%2] with version [%3]")
                .arg(GetId(), include->GetId(), include->GetVersion().ToString()));
        return;
    }
    includes.append(std::move(include));
}

void InstallerManifest::PushBackPackage(std::shared_ptr<PackageManagerManifest> package)
{
    if (HasIdAndVersion(packages, *package)) {
        Core::LogWarning(
            QStringLiteral("<InstallerManifest::PushBackPackage>. InstallerManifest [%1] already "
                           "has Package [%2] with version [%3]")
                .arg(GetId(), package->GetId(), package->GetVersion().ToString()));
        return;
    }
    Manifest* header = package.get();
    packages.append(std::shared_ptr<Manifest>(std::move(package), header));
}

} // namespace BramoInstaller::DataModel
