#include "installer/packages/IDEIntegrationData.h"

#include <QHashFunctions>

namespace BramoInstaller::InstallClient {

namespace {

QList<Core::Version> Keys(const QHash<VersionKey, bool>& table)
{
    QList<Core::Version> versions;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        versions.append(entry.key().version);
    }
    return versions;
}

template <typename T> void AppendOnce(QList<T>& list, const T& value)
{
    if (!list.contains(value)) {
        list.append(value);
    }
}

} // namespace

size_t qHash(const VersionKey& key, size_t seed)
{
    const Core::Version& v = key.version;
    return qHashMulti(seed, v.GetMajor(), v.GetMinor(), v.GetUpdate(), v.GetBuild(), v.GetRelease());
}

QList<Core::Version> IDEIntegrationData::GetVisualStudioVersions() const
{
    return Keys(visualStudioVersions);
}

QList<Core::Version> IDEIntegrationData::GetVisualStudioBuildToolsVersions() const
{
    return Keys(visualStudioBuildToolsVersions);
}

bool IDEIntegrationData::IsVisualStudioVersionLaunchable(const Core::Version& version) const
{
    return visualStudioVersions.value(VersionKey{version}, false);
}

bool IDEIntegrationData::IsVisualStudioBuildToolsVersionLaunchable(const Core::Version& version) const
{
    return visualStudioBuildToolsVersions.value(VersionKey{version}, false);
}

void IDEIntegrationData::AddVisualStudioVersion(const Core::Version& version, bool launchable)
{
    if (!missingVisualStudioVersions.contains(version)) {
        visualStudioVersions.insert(VersionKey{version}, launchable);
    }
}

void IDEIntegrationData::AddVisualStudioBuildToolsVersion(const Core::Version& version, bool launchable)
{
    visualStudioBuildToolsVersions.insert(VersionKey{version}, launchable);
}

void IDEIntegrationData::AddMissingVisualStudioVersion(const Core::Version& version)
{
    if (!missingVisualStudioVersions.contains(version)) {
        missingVisualStudioVersions.append(version);
        visualStudioVersions.remove(VersionKey{version});
    }
}

void IDEIntegrationData::AddIncompleteVisualStudioVersion(const Core::Version& version)
{
    if (!incompleteVisualStudioVersions.contains(version)) {
        incompleteVisualStudioVersions.append(version);
        visualStudioVersions.remove(VersionKey{version});
    }
}

void IDEIntegrationData::RemoveVisualStudioBuildToolsVersion(const Core::Version& version)
{
    visualStudioBuildToolsVersions.remove(VersionKey{version});
}

void IDEIntegrationData::AddEclipseVersionRange(const Core::VersionRange& range)
{
    AppendOnce(eclipseVersionRanges, range);
}

void IDEIntegrationData::AddEclipsePluginTarget(int target)
{
    AppendOnce(eclipsePluginTargets, target);
}

void IDEIntegrationData::AddXcodeVersionRange(const Core::VersionRange& range)
{
    AppendOnce(xcodeVersionRanges, range);
}

} // namespace BramoInstaller::InstallClient
