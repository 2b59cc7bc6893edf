#pragma once

#include "core/installclient/FileSizes.h"
#include "core/installclient/Index.h"
#include "core/installclient/ManifestReference.h"
#include "core/installclient/ManifestWrapper.h"
#include "core/installclient/UpgradeData.h"
#include "core/installclient/VersionedRecord.h"
#include "core/manifest/UnifiedPackageManifest.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::InstallClient {

class ComponentData;
template <typename Data> class GraphNode;

/// Everything the engine knows about one component of a package besides its graph links: its own variable
/// environment (whose parent is the package's), its manifest, loaded on first use, and the run state that
/// the filters, the selection and the size computation write. The state fields are plain members because
/// the filters of a run read and write them directly, one thread at a time.
class ComponentData
{
public:
    static constexpr int Installed = 0;
    static constexpr int NotInstalled = 1;
    static constexpr int NotSelected = 0;
    static constexpr int Selected = 1;
    static constexpr int Enabled = 0;
    static constexpr int DisabledByPrerequisite = 1;
    static constexpr int DisabledByInstallationCondition = 2;
    static constexpr int DisabledByDowngrade = 4;

    ComponentData(const ManifestReference& location,
                  std::shared_ptr<MetaVariables::MetaVariablesManager> parentEnvironment,
                  const FileSizes& sizes);
    ~ComponentData();
    ComponentData(const ComponentData&) = delete;
    ComponentData& operator=(const ComponentData&) = delete;

    /// Loads and checks the manifest on first use; throws CoreException.
    DataModel::UnifiedPackageManifest* GetManifest();
    /// Loads with the signature check only on first use; throws CoreException.
    DataModel::UnifiedPackageManifest* GetSignedManifest();
    /// The manifest when it is loaded, else null; never touches a file.
    const DataModel::UnifiedPackageManifest* GetLoadedManifest() const { return manifest.Loaded(); }
    /// Loads the manifest.
    Index GetIndex();
    /// The manifest's object id, the name of the component in every log line; loads the manifest.
    QString GetObjectId();
    ManifestWrapper<DataModel::UnifiedPackageManifest>& GetManifestWrapper() { return manifest; }
    QString GetManifestPath() const { return manifest.GetPath(); }
    /// The folder of manifest.json, which holds the payload files too.
    QString GetPath() const { return manifest.GetFolder(); }
    FileSizes GetManifestFileSizes() const { return manifest.GetSizes(); }
    QString GetPayloadPath() const;

    /// An installed component stays enabled whatever is asked.
    void SetDisabled(int state, const QString& reason, const QString& details);
    /// Installed here, or (with checkOtherDirs) installed for another installation into this InstallDir.
    bool IsInstalledToCurrentDir(bool checkOtherDirs) const;

    void AddOlderInstalledVersion(const Core::Version& version, const QString& directory);
    void AddNewerInstalledVersion(const Core::Version& version, const QString& directory);
    /// Distinct versions, in no particular order.
    QList<Core::Version> GetNewerInstalledVersions(const QString& directory) const;
    /// The null version when none is newer.
    Core::Version GetMaxNewerInstalledVersion(const QString& directory) const;
    /// Every newer installed version once, whatever directory it was recorded for.
    QList<Core::Version> GetInstalledVersions() const;
    void AddCoexistenceRecord(const VersionedRecord& record) { coexistenceRecords.append(record); }
    void AddDisabledDependency(const UpgradeData& record) { upgradeData.append(record); }
    void ClearCoexistenceRecords() { coexistenceRecords.clear(); }
    void ClearDisabledDependencies() { upgradeData.clear(); }

    std::shared_ptr<MetaVariables::MetaVariablesManager> metaVariables;
    /// Written by the operations on the worker thread as they install or remove the component, and read
    /// by the window's models while the run goes on.
    std::atomic<int> installState{NotInstalled};
    int selectionState = NotSelected;
    bool installDirLocked = false;
    int disabledState = Enabled;
    QString disabledReason;
    QString disabledDetails;
    /// Keyed by installation directory in absolute native form.
    QMap<QString, Core::Version> maxNewerInstalledVersion;
    QMultiMap<QString, Core::Version> olderInstalledVersions;
    QMultiMap<QString, Core::Version> newerInstalledVersions;
    QList<VersionedRecord> coexistenceRecords;
    QList<UpgradeData> upgradeData;
    /// The other members of the component's mutually exclusive group that the product reaches.
    QList<GraphNode<ComponentData>*> mutuallyExclusiveNodes;
    /// Written by the sequence creator, cleared by ResetNodesFlags.
    quint32 sequenceFlags = 0;
    /// True until a product graph reaches the component.
    bool detached = true;
    qint64 downloadSize = 0;
    qint64 downloadSizeOwnPlusChildren = 0;
    qint64 installationSizeOwn = 0;
    qint64 installationSizeOwnPlusChildren = 0;
    QStringList otherInstallDirs;

private:
    ManifestWrapper<DataModel::UnifiedPackageManifest> manifest;
    QString objectId;
};

} // namespace BramoInstaller::InstallClient
