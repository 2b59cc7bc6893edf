/*
 * Turns single graph nodes into package operations and builds the session operations placed around
 * them. A builder calls BeginGraph first, which sets the current product and clears the marks, and
 * then AddOperation for a node it has decided on. AddOperation appends a collection request and an
 * operation from CreatePackageOperation, and records the decision in the node's sequence flags,
 * which StayingParent reads later. Session ids, paths and cache roots are handed to the operations
 * as they are built, so they have to be set before a walk starts.
 */
#include "installer/strategies/SequenceCreator.h"
#include "installer/strategies/SequenceNodes.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/log/Log.h"
#include "core/manifest/ManifestType.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "installer/graph/GraphWalks.h"
#include "installer/operations/CompleteOperation.h"
#include "installer/operations/DownloadOnlyOperation.h"
#include "installer/operations/InstallOperation.h"
#include "installer/operations/PostInstallAction.h"
#include "installer/operations/PostProductRemoveAction.h"
#include "installer/operations/PostRemoveAction.h"
#include "installer/operations/PostRepairAction.h"
#include "installer/operations/PreInstallAction.h"
#include "installer/operations/PreRemoveAction.h"
#include "installer/operations/PreRepairAction.h"
#include "installer/operations/PrepareOperation.h"
#include "installer/operations/ProtectIntallLocationOperation.h"
#include "installer/operations/RemoveOperation.h"
#include "installer/operations/RepairOperation.h"
#include "installer/operations/UpdatePackageStateOperation.h"
#include "installer/packages/Package.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient {

using namespace SequenceNodes;

namespace {

} // namespace

SequenceCreator::SequenceCreator() = default;

SequenceCreator::~SequenceCreator() = default;

void SequenceCreator::SetCacheLocations(const QString& installerCache, const QString& downloadCache)
{
    installerCacheRoot = installerCache;
    downloadCacheRoot = downloadCache;
}

// Keeps the manifest in step with the package: a null package clears both, and install and
// download operations then get no package data.
void SequenceCreator::SetPackage(Package* value)
{
    runPackage = value;
    packageManifest = value ? value->GetPackageManifest() : nullptr;
}

// Has to run before a walk, since stale marks or flags would make it skip nodes. In a modify run
// it is called again for each replaced product, which is why CreateCoexistenceRemoveSequence saves
// the product fields around it.
void SequenceCreator::BeginGraph(ComponentGraph* graph)
{
    productManifest = graph->root->GetManifest();
    productInstalled = IsInstalled(graph->root);
    // A run starts from unmarked nodes, whatever an earlier run of the same graph left on them.
    ResetNodesFlags(graph->pool);
    explored = {};
    productNodes = {};
    VisitDepthFirst(
        graph->root, [this](ComponentNode* node) { productNodes.Mark(node); }, true);
}

// With requireUnselected a selected parent does not hold the node back; without it selection is
// ignored. Say C hangs under A and B, both installed, unselected and in the product: while only A
// has ScheduledForRemoval, B is returned, and once B has the flag too the result is null. The
// walks therefore set the flag on a parent before they visit its children.
ComponentNode* SequenceCreator::StayingParent(ComponentNode* node, bool requireUnselected) const
{
    for (const ComponentNode::Edge& edge : node->parents) {
        ComponentNode* parent = edge.first;
        if (parent && productNodes.IsMarked(parent) && IsInstalled(parent) &&
            (!requireUnselected || !IsSelected(parent)) && !(parent->sequenceFlags & ScheduledForRemoval)) {
            return parent;
        }
    }
    return nullptr;
}

// Gives a node at most one operation until its flags are reset: a second call finds InSequence,
// logs a warning and changes nothing. The counter moves only at the end, so the request and the
// operation share one id; the first two nodes get 0 and 1.
void SequenceCreator::AddOperation(Kind kind, OperationsSequence& list, ComponentNode* node,
                                   UpgradableProduct* upgraded)
{
    const QString objectId = node->GetObjectId();
    if (node->sequenceFlags & InSequence) {
        Core::LogWarning(
            QStringLiteral("'%1' is already added to the operations sequence. No need to add it again.")
                .arg(objectId));
        return;
    }
    // The removal of a replaced product uses that product's own download cache, not the one of
    // this run.
    const QString payloadFolder = Core::Utils::CombinePaths(
        upgraded && kind == Kind::Remove ? upgraded->downloadCacheFolder : downloadCacheRoot, objectId);
    PackageCollectionRequest request;
    request.operationId = QString::number(operationCounter);
    request.localSourceDirectory = node->GetPayloadPath();
    request.destinationDirectory = payloadFolder;
    request.manifest = node->GetManifest();
    request.cacheOnly = kind == Kind::Remove;
    request.withoutPayloads =
        kind == Kind::Remove && DataModel::IsRemovedByFileList(request.manifest->GetType());
    AddCachedCopies(kind, node, request);
    list.collectionRequests.append(request);
    if (kind == Kind::Remove) {
        Core::LogInfo(
            QStringLiteral("Payload dir of '%1' location '%2'.").arg(objectId, node->GetPayloadPath()));
    }
    list.operations.push_back(CreatePackageOperation(kind, node, payloadFolder, upgraded));
    QString added;
    switch (kind) {
    case Kind::Install:
        node->sequenceFlags |= InstallAdded | InSequence;
        added = QStringLiteral("Install");
        break;
    case Kind::Remove:
        // StayingParent tests ScheduledForRemoval, so from here on this node no longer holds back
        // its children.
        node->sequenceFlags |= ScheduledForRemoval | InSequence;
        added = QStringLiteral("Remove");
        break;
    case Kind::Repair:
        node->sequenceFlags |= RepairAdded | InSequence;
        added = QStringLiteral("Repair");
        break;
    case Kind::DownloadOnly:
        node->sequenceFlags |= InSequence;
        added = QStringLiteral("Download");
        break;
    }
    Core::LogInfo(
        QStringLiteral("%1 operation for '%2' object is appended to the sequence.").arg(added, objectId));
    ++operationCounter;
}

// A cache whose root is empty adds nothing. The installer cache's copy goes into the list ahead of
// the package cache's folder.
void SequenceCreator::AddCachedCopies(Kind kind, ComponentNode* node, PackageCollectionRequest& request)
{
    // The installer cache's copy of the package (also the package itself when the run starts from the
    // installed state) and Mervik's package cache may hold a payload the run would otherwise download.
    const QString installerCopy = runPackage && !installerCacheRoot.isEmpty()
                                      ? runPackage->CacheCopyOf(installerCacheRoot, node->GetPath())
                                      : QString();
    if (!installerCopy.isEmpty()) {
        request.cachedCopyDirectories.append(installerCopy);
        // A repair leaves the copies there as whole as the one it used.
        if (kind == Kind::Repair) {
            request.mendedDirectory = installerCopy;
        }
    }
    if (!packageCacheRoot.isEmpty()) {
        request.cachedCopyDirectories.append(
            Core::Utils::CombinePaths(packageCacheRoot, node->GetObjectId()));
    }
}

// The switch picks what differs by kind: the class, its pre and post actions, group, session and
// type text. The code after it sets what the kinds share. The upgraded product is non-null only
// for removals that come from CoexistenceRemoveWalk.
std::unique_ptr<Operations::IOperation> SequenceCreator::CreatePackageOperation(Kind kind,
                                                                                ComponentNode* node,
                                                                                const QString& payloadFolder,
                                                                                UpgradableProduct* upgraded)
{
    using namespace Operations;
    const QString id = QString::number(operationCounter);
    std::unique_ptr<UnifiedPackageOperationBase> operation;
    std::shared_ptr<int> group;
    QString sessionId;
    QString type;
    switch (kind) {
    case Kind::Install: {
        auto install = std::make_unique<InstallOperation>(id, std::make_shared<PreInstallAction>(node),
                                                          std::make_unique<PostInstallAction>(node));
        install->SetRollbackSessionId(rollbackSessionId);
        // Rollback is skipped only when node and product are both installed; a component new to an
        // installed product keeps its rollback.
        install->SetSkipRollback(IsInstalled(node) && productInstalled);
        operation = std::move(install);
        group = installGroup;
        sessionId = installSessionId;
        type = QStringLiteral("install");
        break;
    }
    case Kind::DownloadOnly:
        operation = std::make_unique<DownloadOnlyOperation>(id, nullptr, nullptr);
        group = installGroup;
        sessionId = installSessionId;
        type = QStringLiteral("downloadOnly");
        break;
    case Kind::Remove: {
        std::unique_ptr<IPostOperationAction> post;
        // Only the product node of a replaced product gets the action that is given the installer
        // cache folder; its components, and a product removed in a plain remove run, take the
        // other one.
        if (upgraded && IsProduct(node)) {
            post = std::make_unique<PostProductRemoveAction>(node, upgraded->installerCacheFolder);
        } else {
            post = std::make_unique<PostRemoveAction>(node);
        }
        operation =
            std::make_unique<RemoveOperation>(id, std::make_shared<PreRemoveAction>(node), std::move(post));
        group = removeGroup;
        // CreateModifySequence renews upgradeSessionId before it walks each replaced product, so
        // their removals fall into separate sessions.
        sessionId = upgraded ? upgradeSessionId : removeSessionId;
        type = QStringLiteral("remove");
        break;
    }
    case Kind::Repair:
        operation = std::make_unique<RepairOperation>(id, std::make_shared<PreRepairAction>(node),
                                                      std::make_unique<PostRepairAction>(node));
        group = repairGroup;
        sessionId = repairSessionId;
        type = QStringLiteral("repair");
        break;
    }

    DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    // Keeps the manifest's file name and swaps its folder: /pkg/Foo/manifest.json with payload
    // folder /cache/Foo becomes /cache/Foo/manifest.json. Without a payload folder the node's own
    // path is used unchanged.
    const QString manifestPath =
        payloadFolder.isEmpty() ? node->GetManifestPath()
                                : QFileInfo(Core::Utils::CombinePaths(
                                                payloadFolder, QFileInfo(node->GetManifestPath()).fileName()))
                                      .absoluteFilePath();
    operation->SetComponentManifest(manifest, manifestPath);
    operation->SetObjectId(manifest->GetObjectId());
    operation->SetPackageManagerPath(packageManagerPath);
    operation->SetPackageManagerChecksums(packageManagerChecksums);
    const bool laysFiles = kind == Kind::Install || kind == Kind::DownloadOnly;
    if (laysFiles) {
        operation->SetDownloadCache(downloadCacheRoot);
        operation->SetInstallerCache(installerCacheRoot);
        operation->SetInstallerId(installerId);
        operation->SetInstallDir(InstallDirOf(node), manifest->GetInstallationDirectory().GetId());
        if (packageManifest) {
            operation->SetPackage(packageManifest->GetObjectId(), packageManifest->GetId(),
                                  packageManifest->GetVersion());
        }
        // This is the address of a member, which is valid only as long as this creator lives.
        operation->SetProxy(&proxy);
    }
    const DataModel::UnifiedPackageManifest* product =
        upgraded && kind == Kind::Remove ? upgraded->graph->root->GetManifest() : productManifest;
    if (product) {
        operation->SetProduct(product->GetId(), product->GetVersion(), product->GetLanguage());
    }
    operation->SetSessionId(sessionId);
    operation->SetInstance(instanceId);
    operation->SetInstanceId(instanceId);
    operation->SetGroup(group);
    operation->SetIgnoreErrors(ignoreErrors);
    operation->SetType(type);
    return operation;
}

std::unique_ptr<Operations::IOperation>
SequenceCreator::CreatePrepareOperation(const QString& sessionId, const QString& name, const QString& type)
{
    // Session operations take their id from the session, which keeps them apart from package
    // operations, whose ids are plain numbers.
    auto operation = std::make_unique<Operations::PrepareOperation>(
        QStringLiteral("prepare.operation.%1").arg(sessionId), name);
    operation->SetSessionId(sessionId);
    operation->SetType(type);
    operation->SetCanExecute(true);
    operation->SetInstanceId(instanceId);
    return operation;
}

std::unique_ptr<Operations::IOperation>
SequenceCreator::CreateProtectInstallLocationOperation(const QString& sessionId, const QString& name,
                                                       ComponentGraph* graph)
{
    auto operation = std::make_unique<Operations::ProtectIntallLocationOperation>(
        QStringLiteral("protect.operation.%1").arg(sessionId), name, graph, installerCacheRoot,
        downloadCacheRoot, DatabasePath());
    operation->SetSessionId(sessionId);
    operation->SetType(QStringLiteral("protectInstallLocation"));
    operation->SetCanExecute(true);
    operation->SetInstanceId(instanceId);
    return operation;
}

// The callers pass onExecution as false only for the rollback session. The duration is reported
// for install, repair and plain remove sessions, but not for the removals inside a modify run.
std::unique_ptr<Operations::IOperation>
SequenceCreator::CreateCompleteOperation(const QString& sessionId, const QString& name, bool warnOnly,
                                         bool onExecution, bool reportDuration)
{
    auto operation = std::make_unique<Operations::CompleteOperation>(
        QStringLiteral("complete.operation.%1").arg(sessionId), name, warnOnly, onExecution, reportDuration);
    operation->SetSessionId(sessionId);
    operation->SetPackageManagerPath(packageManagerPath);
    operation->SetPackageManagerChecksums(packageManagerChecksums);
    operation->SetType(QStringLiteral("complete"));
    operation->SetCanExecute(true);
    operation->SetInstanceId(instanceId);
    return operation;
}

// The state goes to state.json in the given folder, the same name CheckCoexistence looks for when
// it loads a cached package, so the two must change together.
std::unique_ptr<Operations::IOperation>
SequenceCreator::CreateUpdatePackageStateOperation(const QString& sessionId, const QString& name,
                                                   ComponentNode* root, Package* package,
                                                   const QString& folder, bool onExecution)
{
    auto operation = std::make_unique<Operations::UpdatePackageStateOperation>(
        QStringLiteral("update_state.operation.%1").arg(sessionId), name, root, package, onExecution);
    operation->SetStateManifestPath(Core::Utils::CombinePaths(folder, QStringLiteral("state.json")));
    operation->SetSessionId(sessionId);
    operation->SetType(QStringLiteral("updatePackageState"));
    operation->SetCanExecute(true);
    operation->SetInstanceId(instanceId);
    return operation;
}

QString SequenceCreator::DatabasePath() const
{
    return cacheDatabase ? cacheDatabase->GetPath() : QString();
}

// True as well when there is no product manifest. The answer depends on the current product, so a
// modify run must have restored productManifest before it asks.
bool SequenceCreator::CompleteWarnsOnly() const
{
    return !productManifest || productManifest->GetIgnoreCompleteSessionErrors() || ignoreErrors;
}

// An empty sequence still logs the heading and both rules.
void SequenceCreator::DumpOperations(const OperationsSequence& sequence)
{
    const QString rule(100, QLatin1Char('-'));
    QStringList lines{QStringLiteral("Operations dump."), rule};
    for (const auto& operation : sequence.operations) {
        lines.append(operation->GetName());
    }
    lines.append(rule);
    Core::LogUserInfo(lines.join(QLatin1Char('\n')));
}

} // namespace BramoInstaller::InstallClient
