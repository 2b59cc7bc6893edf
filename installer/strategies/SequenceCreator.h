#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/WalkMarks.h"
#include "core/manifest/CheckSum.h"
#include "installer/operations/OperationsSequence.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "installer/strategies/ProxyEnvironment.h"
#include "installer/strategies/UpgradableProduct.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::DataModel {
class PackageManifest;
class UnifiedPackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::InstallClient {

class Package;
class Proxy;

/// Decides what one run does and in which order: from the marked component graph of the active product it
/// builds the operations sequence (package operations that start the package manager for single
/// components, and the session operations around them) with one collection request per package operation.
/// Lives as long as its strategy and serves one run; operation ids stay unique within that run.
class SequenceCreator
{
public:
    SequenceCreator();
    ~SequenceCreator();
    SequenceCreator(const SequenceCreator&) = delete;
    SequenceCreator& operator=(const SequenceCreator&) = delete;

    void SetCacheLocations(const QString& installerCacheRoot, const QString& downloadCacheRoot);
    /// Mervik's unified package cache, whose copies of the payloads a run may take; empty: none.
    void SetPackageCacheLocation(const QString& root) { packageCacheRoot = root; }
    /// Not owned; may be null.
    void SetCacheDatabase(PackageManagerCommon::DB::CacheDatabase* database) { cacheDatabase = database; }
    void SetInstanceId(const QString& id) { instanceId = id; }
    void SetInstallerId(const QString& id) { installerId = id; }
    /// The package the run works from, with its manifest; not owned, may be null.
    void SetPackage(Package* value);
    void SetIgnoreErrors(bool value) { ignoreErrors = value; }
    /// Not owned; may be null.
    void SetProxy(Proxy* value) { proxy.SetProxy(value); }
    void SetPackageManagerPath(const QString& path) { packageManagerPath = path; }
    void SetPackageManagerChecksums(const QList<DataModel::CheckSum>& checksums)
    {
        packageManagerChecksums = checksums;
    }

    QString installSessionId;
    QString repairSessionId;
    QString removeSessionId;
    QString rollbackSessionId;

    /// Install and modify runs: installations of the selected components, removals of the deselected ones
    /// and of the components that an installed one replaces. Throws Core::CoreException.
    void CreateModifySequence(OperationsSequence& sequence, ComponentGraph* graph, Package* package);
    void CreateRepairSequence(OperationsSequence& sequence, ComponentGraph* graph, Package* package);
    void CreateRemoveSequence(OperationsSequence& sequence, ComponentGraph* graph);
    /// Throws Core::MalformedPackageException when the package names no bootstrapper to download.
    void CreateDownloadSequence(OperationsSequence& sequence, ComponentGraph* graph, Package* package,
                                const QString& downloadLocation,
                                Core::DownloadManager::IDownloadManager* downloadManager);

    /// Writes the operations' names in order to the user log and the main log.
    static void DumpOperations(const OperationsSequence& sequence);

private:
    enum class Kind
    {
        Install,
        Remove,
        Repair,
        DownloadOnly,
    };

    void CreateInstallSequence(OperationsSequence& installs, OperationsSequence& removals,
                               ComponentGraph* graph, ComponentNode* node);
    void CreateDeselectedRemoveSequence(OperationsSequence& removals, ComponentNode* node, bool top);
    void CheckCoexistence(ComponentGraph* graph, ComponentNode* node);
    void CreateCoexistenceRemoveSequence(OperationsSequence& coexistence, UpgradableProduct& product);
    void CoexistenceRemoveWalk(OperationsSequence& removals, ComponentNode* node, UpgradableProduct& product);
    void RemoveWalk(OperationsSequence& sequence, ComponentNode* node, bool top);
    void RepairWalk(OperationsSequence& sequence, ComponentNode* node);
    /// Logs the visit; false (the node marked when disabled) when it is explored already or disabled.
    bool Enter(ComponentNode* node, const QString& startFormat);
    /// Starts a builder over the graph: its product, whether that is installed, fresh walk marks.
    void BeginGraph(ComponentGraph* graph);
    /// The parent of the node that holds back its removal: installed, itself staying, and part of the
    /// product being processed (components of other products sharing the node do not count). Null when none.
    ComponentNode* StayingParent(ComponentNode* node, bool requireUnselected) const;
    void AddOperation(Kind kind, OperationsSequence& list, ComponentNode* node,
                      UpgradableProduct* upgraded = nullptr);
    /// The caches of this machine that may hold the node's payloads, and for a repair the installer
    /// cache's folder whose copies it mends.
    void AddCachedCopies(Kind kind, ComponentNode* node, PackageCollectionRequest& request);
    std::unique_ptr<Operations::IOperation> CreatePackageOperation(Kind kind, ComponentNode* node,
                                                                   const QString& payloadFolder,
                                                                   UpgradableProduct* upgraded);
    std::unique_ptr<Operations::IOperation> CreatePrepareOperation(const QString& sessionId,
                                                                   const QString& name, const QString& type);
    std::unique_ptr<Operations::IOperation> CreateProtectInstallLocationOperation(const QString& sessionId,
                                                                                  const QString& name,
                                                                                  ComponentGraph* graph);
    std::unique_ptr<Operations::IOperation> CreateCompleteOperation(const QString& sessionId,
                                                                    const QString& name, bool warnOnly,
                                                                    bool onExecution, bool reportDuration);
    std::unique_ptr<Operations::IOperation>
    CreateUpdatePackageStateOperation(const QString& sessionId, const QString& name, ComponentNode* root,
                                      Package* package, const QString& folder, bool onExecution);
    /// The session operations around the installations (or repairs) of a run; the state is also written
    /// on rollback unless a removal part before it does that.
    void WrapInstallSession(OperationsSequence& installs, const QString& sessionId,
                            const QString& prepareName, const QString& prepareType, ComponentGraph* graph,
                            Package* package, bool stateOnRollback);
    bool CompleteWarnsOnly() const;
    QString DatabasePath() const;

    QString upgradeSessionId;
    DataModel::UnifiedPackageManifest* productManifest = nullptr;
    bool productInstalled = false;
    /// The nodes of the product being processed, for the removal's parent rule.
    WalkMarks<ComponentNode> productNodes;
    WalkMarks<ComponentNode> explored;
    UnifiedObjectsPool<UpgradableProduct> upgradableProducts;
    UnifiedObjectsPool<Package> cachedPackages;
    std::shared_ptr<int> installGroup = std::make_shared<int>(0);
    std::shared_ptr<int> removeGroup = std::make_shared<int>(0);
    std::shared_ptr<int> repairGroup = std::make_shared<int>(0);
    int operationCounter = 0;
    ProxyEnvironment proxy;
    QString installerCacheRoot;
    QString downloadCacheRoot;
    QString packageCacheRoot;
    Package* runPackage = nullptr;
    QString instanceId;
    QString installerId;
    QString packageManagerPath;
    QList<DataModel::CheckSum> packageManagerChecksums;
    bool ignoreErrors = false;
    DataModel::PackageManifest* packageManifest = nullptr;
    PackageManagerCommon::DB::CacheDatabase* cacheDatabase = nullptr;
};

} // namespace BramoInstaller::InstallClient
