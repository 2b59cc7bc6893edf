#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/IDEIntegration.h"
#include "core/version/Version.h"
#include "core/version/VersionRange.h"

#include <QHash>
#include <QList>
#include <QString>

namespace BramoInstaller::InstallClient {

/// A version key for hashes: equal versions (1.2 and 1.02) hash alike, since the hash is taken over the
/// values that comparisons use, not over the printed text.
struct VersionKey
{
    Core::Version version;
    bool operator==(const VersionKey& other) const { return version == other.version; }
};
size_t qHash(const VersionKey& key, size_t seed = 0);

/// What the components to be installed need from the IDEs of the machine: the Visual Studio and Build
/// Tools versions to integrate with (each with whether it can be launched), the Eclipse and Xcode
/// locations and sources, and the versions the components support. A value type; empty when made.
class IDEIntegrationData
{
public:
    QList<Core::Version> GetVisualStudioVersions() const;
    QList<Core::Version> GetVisualStudioBuildToolsVersions() const;
    /// False for a version that is not listed.
    bool IsVisualStudioVersionLaunchable(const Core::Version& version) const;
    bool IsVisualStudioBuildToolsVersionLaunchable(const Core::Version& version) const;
    /// Ignored for a version listed as missing.
    void AddVisualStudioVersion(const Core::Version& version, bool launchable);
    void AddVisualStudioBuildToolsVersion(const Core::Version& version, bool launchable);
    /// Each takes the version out of the versions to integrate with.
    void AddMissingVisualStudioVersion(const Core::Version& version);
    void AddIncompleteVisualStudioVersion(const Core::Version& version);
    void RemoveVisualStudioBuildToolsVersion(const Core::Version& version);
    QList<Core::Version> GetMissingVisualStudioVersions() const { return missingVisualStudioVersions; }
    QList<Core::Version> GetIncompleteVisualStudioVersions() const { return incompleteVisualStudioVersions; }

    DataModel::EclipseSource GetEclipseSource() const { return eclipseSource; }
    void SetEclipseSource(DataModel::EclipseSource source) { eclipseSource = source; }
    QString GetEclipsePath() const { return eclipsePath; }
    void SetEclipsePath(const QString& path) { eclipsePath = path; }
    /// Not owned.
    ComponentNode* GetEmbeddedEclipseNode() const { return embeddedEclipseNode; }
    void SetEmbeddedEclipseNode(ComponentNode* node) { embeddedEclipseNode = node; }
    /// Each range once.
    void AddEclipseVersionRange(const Core::VersionRange& range);
    QList<Core::VersionRange> GetEclipseVersionRanges() const { return eclipseVersionRanges; }
    /// 0 custom, 1 embedded; each once.
    void AddEclipsePluginTarget(int target);
    QList<int> GetEclipsePluginTargets() const { return eclipsePluginTargets; }

    DataModel::XCodeSource GetXcodeSource() const { return xcodeSource; }
    void SetXcodeSource(DataModel::XCodeSource source) { xcodeSource = source; }
    QString GetXcodePath() const { return xcodePath; }
    void SetXcodePath(const QString& path) { xcodePath = path; }
    void AddXcodeVersionRange(const Core::VersionRange& range);
    QList<Core::VersionRange> GetXcodeVersionRanges() const { return xcodeVersionRanges; }

private:
    QList<Core::Version> missingVisualStudioVersions;
    QList<Core::Version> incompleteVisualStudioVersions;
    QHash<VersionKey, bool> visualStudioVersions;
    QHash<VersionKey, bool> visualStudioBuildToolsVersions;
    DataModel::EclipseSource eclipseSource = DataModel::EclipseSource::None;
    QString eclipsePath;
    ComponentNode* embeddedEclipseNode = nullptr;
    QList<Core::VersionRange> eclipseVersionRanges;
    QList<int> eclipsePluginTargets;
    DataModel::XCodeSource xcodeSource = DataModel::XCodeSource::None;
    QString xcodePath;
    QList<Core::VersionRange> xcodeVersionRanges;
};

} // namespace BramoInstaller::InstallClient
