// The builders of SequenceCreator: the graph walks that decide which components get which operation, in
// which order, and the session operations around them.
#include "installer/strategies/SequenceCreator.h"
#include "installer/strategies/SequenceNodes.h"

#include "core/cachedb/SessionId.h"
#include "core/exception/CoreException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/exception/MalformedPackageException.h"
#include "core/log/Log.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/HostArchitectureSearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/OperatingSystemSearcher.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "core/metavariables/VisualStudioSearcher.h"
#include "core/statistics/StatisticsFields.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "installer/filters/IDEIntegrationDataFilter.h"
#include "installer/filters/InstallationDirectoryFilter.h"
#include "installer/filters/InstalledFilter.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/Selection.h"
#include "installer/operations/DownloadBootstrapperOperation.h"
#include "installer/operations/ProtectDownloadLocationOperation.h"
#include "installer/operations/RemoveOperation.h"
#include "installer/operations/UnregisterOperation.h"
#include "installer/packages/Package.h"

#include <QFileInfo>
#include <QSet>

namespace BramoInstaller::InstallClient {

using namespace SequenceNodes;

namespace {

const QString ExploredText = QStringLiteral("Skipping node processing, because it is already explored.");
// Also the name of the rollback session's completion, which WrapInstallSession adds to
// installations and repairs.
const QString FinalizingRemovalText = QStringLiteral("Finalizing removal. It may take up to 5 minutes...");
const QString UpdatingStateText = QStringLiteral("Updating package state...");
const QString PreparingRemovalText = QStringLiteral("Preparing removal...");

// Stops the build at an edge without a child, so the walks can use the result without a null
// check.
ComponentNode* RequireChild(const ComponentNode::Edge& edge)
{
    if (!edge.first) {
        throw Core::InvalidOperationException(QStringLiteral("Child node is null."));
    }
    return edge.first;
}

// Appends both lists in their order and leaves the source empty. The splice moves the list's
// nodes, so the operations change owner without being copied.
void MoveTo(OperationsSequence& target, OperationsSequence& source)
{
    target.operations.splice(target.operations.end(), source.operations);
    target.collectionRequests.append(source.collectionRequests);
    source.collectionRequests.clear();
}

} // namespace

// A true result leaves the node unmarked: the caller marks it once its operation is added. A
// disabled node is marked at once, as no later path could change that outcome.
bool SequenceCreator::Enter(ComponentNode* node, const QString& startFormat)
{
    const QString objectId = node->GetObjectId();
    Core::LogInfo(startFormat.arg(objectId));
    if (explored.IsMarked(node)) {
        Core::LogInfo(ExploredText);
        return false;
    }
    if (IsDisabled(node)) {
        Core::LogInfo(QStringLiteral("Skipping node '%1', because this node is disabled.").arg(objectId));
        explored.Mark(node);
        return false;
    }
    return true;
}

// Walks a selected node's children first and adds the node's own installation last, so a component
// follows the ones it needs. Installations go to installs, while deselected nodes that are
// installed go to removals through CreateDeselectedRemoveSequence. A node that is neither selected
// nor installed ends the walk on its branch, and its children are not looked at from there.
void SequenceCreator::CreateInstallSequence(OperationsSequence& installs, OperationsSequence& removals,
                                            ComponentGraph* graph, ComponentNode* node)
{
    const QString objectId = node->GetObjectId();
    if (!Enter(node, QStringLiteral("Create install sequence for node '%1'"))) {
        return;
    }
    Core::LogInfo(QStringLiteral("'%1' is enabled.").arg(objectId));
    if (!IsSelected(node)) {
        Core::LogInfo(QStringLiteral("'%1' is not selected.").arg(objectId));
        if (IsInstalled(node)) {
            Core::LogInfo(
                QStringLiteral("'%1' is installed. Start remove sequence calculation.").arg(objectId));
            // Passing true waives the parent rule for this node: it was deselected itself, so an
            // installed parent does not keep it. Its children are still subject to the rule.
            CreateDeselectedRemoveSequence(removals, node, true);
        } else {
            Core::LogInfo(
                QStringLiteral(
                    "'%1' is not installed. Nothing to do for not installed and not selected nodes.")
                    .arg(objectId));
        }
        return;
    }
    Core::LogInfo(QStringLiteral("'%1' is selected.").arg(objectId));
    Core::LogInfo(QStringLiteral("Working with children for install sequence: left to right."));
    QList<ComponentNode*> unselected;
    for (const ComponentNode::Edge& edge : node->children) {
        ComponentNode* child = RequireChild(edge);
        if (!edge.second->enabled) {
            Core::LogInfo(QStringLiteral("Skipping node '%1', because the edge is disabled.")
                              .arg(child->GetObjectId()));
            continue;
        }
        if (IsSelected(child)) {
            Core::LogInfo(QStringLiteral("Child node for install '%1'.").arg(child->GetObjectId()));
            CreateInstallSequence(installs, removals, graph, child);
        } else {
            Core::LogInfo(QStringLiteral("Putting child node to the reversed list for remove '%1'.")
                              .arg(child->GetObjectId()));
            // Prepending reverses the order, so removals mirror installations: of the children A,
            // B, C, D with B and D unselected, A and C are walked first, then D, then B.
            unselected.prepend(child);
        }
    }
    if (!unselected.isEmpty()) {
        Core::LogInfo(QStringLiteral("Working with children for remove sequence: right to left."));
        for (ComponentNode* child : unselected) {
            Core::LogInfo(QStringLiteral("Child node for remove '%1'.").arg(child->GetObjectId()));
            CreateInstallSequence(installs, removals, graph, child);
        }
    }
    Core::LogInfo(QStringLiteral("Continue with '%1'. It %2 installed")
                      .arg(objectId, IsInstalled(node) ? QStringLiteral("is") : QStringLiteral("is not")));
    // A selected node gets an install operation even when it is installed already; that only
    // affects the log text above and the rollback setting in CreatePackageOperation.
    AddOperation(Kind::Install, installs, node);
    explored.Mark(node);
    Core::LogInfo(
        QStringLiteral("Create install sequence completed for node '%1'\nCheck coexistence.").arg(objectId));
    // Runs once for a node, since Enter turns away a second visit after the mark above.
    CheckCoexistence(graph, node);
}

// Adds a node before its children and takes the children from right to left, the reverse of the
// installation order. Nodes whose fate is settled are marked explored; two early returns leave the
// node unmarked on purpose, so that another path can still decide about it. Unlike the other
// removal walks, this one does not go below a node that is not installed.
void SequenceCreator::CreateDeselectedRemoveSequence(OperationsSequence& removals, ComponentNode* node,
                                                     bool top)
{
    Core::LogInfo(QStringLiteral("Create remove sequence for node '%1'").arg(node->GetObjectId()));
    if (explored.IsMarked(node)) {
        Core::LogInfo(ExploredText);
        return;
    }
    if (IsDisabled(node)) {
        Core::LogInfo(QStringLiteral("Skipping node, because this node is disabled."));
        explored.Mark(node);
        return;
    }
    // The children are not visited from here, though another parent that is being removed can
    // still lead to them.
    if (node->GetManifest()->GetPermanent()) {
        Core::LogInfo(QStringLiteral("The node is permanent. Removing it and all its children is skipped."));
        explored.Mark(node);
        return;
    }
    if (!IsInstalled(node)) {
        Core::LogInfo(QStringLiteral("The node is not installed, no need to remove."));
        explored.Mark(node);
        return;
    }
    // The node stays unmarked because the install walk may not have reached it yet: with a mark,
    // Enter would refuse it and its installation would be lost.
    if (IsSelected(node)) {
        Core::LogInfo(QStringLiteral("The node is selected. Will not be removed."));
        return;
    }
    if (!top) {
        // Also left unmarked. If C is shared by A and B and A goes first, B still holds C; when B
        // is removed later, C is visited again and then goes too.
        if (ComponentNode* parent = StayingParent(node, true)) {
            Core::LogInfo(
                QStringLiteral("Parent node '%1' is installed, but is not scheduled for removing, so the "
                               "current node is not going to be removed also. Yet.")
                    .arg(parent->GetObjectId()));
            return;
        }
    }
    // Must come before the loop: it sets ScheduledForRemoval, without which this node would count
    // as a staying parent of its own children.
    AddOperation(Kind::Remove, removals, node);
    for (auto edge = node->children.rbegin(); edge != node->children.rend(); ++edge) {
        ComponentNode* child = RequireChild(*edge);
        if (!edge->second->enabled) {
            Core::LogInfo(QStringLiteral("Skipping node '%1', because the edge is disabled.")
                              .arg(child->GetObjectId()));
            continue;
        }
        if (!explored.IsMarked(child)) {
            CreateDeselectedRemoveSequence(removals, child, false);
        }
    }
    explored.Mark(node);
}

// Finds the installed components that this node replaces and deselects them in the graph of the
// product they belong to. Nothing is removed here: the graphs gather in upgradableProducts, and
// CreateModifySequence turns them into removals after the whole install walk. Packages and
// products are looked up before they are made, so several records of one product work on the same
// graph and their deselections add up.
void SequenceCreator::CheckCoexistence(ComponentGraph* graph, ComponentNode* node)
{
    const QString nodeInstallDir = InstallDirOf(node);
    for (const UpgradeData& record : node->upgradeData) {
        Core::LogInfo(QStringLiteral("<CheckCoexistence>: nodeInstallDir: '%1'.").arg(nodeInstallDir));
        Core::LogInfo(
            QStringLiteral("<CheckCoexistence>: upgradeData.installDir: '%1'.").arg(record.installDir));
        // A node without an installation directory takes every record; otherwise a record from
        // another directory is left alone, so both versions stay side by side.
        if (!nodeInstallDir.isEmpty() && nodeInstallDir != record.installDir) {
            Core::LogInfo(
                QStringLiteral(
                    "<CheckCoexistence>: skip upgrade of %1,v=%2, that installed into another directory "
                    "'%3'.")
                    .arg(record.componentId, record.componentVersion.ToString(), record.installDir));
            continue;
        }
        Core::LogInfo(QStringLiteral("<CheckCoexistence>: Loading package %1,v=%2 from the cache")
                          .arg(record.packageId, record.packageVersion.ToString()));
        // The language is left empty, as a package is identified here by id and version alone. The
        // lookup saves building the environment and loading the content again for a second record
        // of the package.
        Package* cached = cachedPackages.Find(record.packageId, record.packageVersion, QString());
        if (!cached) {
            auto environment = std::make_shared<MetaVariables::MetaVariablesManager>();
            environment->AddSearcher(
                std::make_shared<MetaVariables::OperatingSystemSearcher>(environment.get()));
            environment->AddSearcher(
                std::make_shared<MetaVariables::HostArchitectureSearcher>(environment.get()));
            environment->AddSearcher(
                std::make_shared<MetaVariables::StandardLocationSearcher>(environment.get()));
            environment->AddSearcher(
                std::make_shared<MetaVariables::VisualStudioSearcher>(environment.get()));
            cached = cachedPackages.GetOrAdd(
                Index{record.packageId, record.packageVersion, QString()},
                Core::Utils::CombinePaths(record.installerCachePath, QStringLiteral("packagemanifest.json")),
                environment);
            const QString state =
                Core::Utils::CombinePaths(record.installerCachePath, QStringLiteral("state.json"));
            // The state file is optional; when present it is loaded before the content, and
            // InstalledFilter is given the state below.
            if (QFileInfo::exists(state)) {
                cached->LoadStateManifest(state);
            }
            cached->LoadContent();
        }
        Index product{record.productId, record.productVersion, record.productLanguage};
        // A record without a product stands for a component that is its own product, so its id and
        // version take the product's place with an empty language. The test is for a null string;
        // an empty one that is not null does not count.
        if (record.productId.isNull()) {
            product = Index{record.componentId, record.componentVersion, QString()};
        }
        Core::LogInfo(QStringLiteral("<CheckCoexistence>: Loading product %1,v=%2 to upgrade %3,v=%4")
                          .arg(product.id, product.version.ToString(), record.componentId,
                               record.componentVersion.ToString()));
        UpgradableProduct* upgradable = upgradableProducts.GetOrAdd(product);
        // A missing graph means this is the first record of the product. The filters run only
        // then, before any node is deselected; later records go straight to the deselection below.
        if (!upgradable->graph) {
            upgradable->installerCacheFolder = record.installerCachePath;
            upgradable->downloadCacheFolder = record.downloadCachePath;
            // The product is looked up under its own language: a product with a language has no node
            // under the empty one.
            upgradable->graph = cached->CreateProductGraph(product.id, product.version, product.language);
            upgradable->package = cached;
            if (!upgradable->graph) {
                throw Core::CoreException(QStringLiteral("Cannot load manifest."));
            }
            ComponentGraph* upgradeGraph = upgradable->graph.get();
            InstallationDirectoryFilter(upgradeGraph).Execute();
            InstalledFilter(upgradeGraph, Core::InstallMode::Remove, cacheDatabase,
                            cached->GetStateManifest())
                .Execute();
            IDEIntegrationDataFilter(
                upgradeGraph, Core::InstallMode::Remove, cached,
                {DataModel::IDEType::VisualStudio, DataModel::IDEType::VisualStudioBuildTools})
                .Execute();
        }
        ComponentGraph* upgradeGraph = upgradable->graph.get();
        ForEach(upgradeGraph->pool, [&](ComponentNode* candidate) {
            const Index index = candidate->GetIndex();
            // The language is not compared, so each node with this id and version is deselected.
            if (index.id == record.componentId && index.version == record.componentVersion) {
                DeselectNode(upgradeGraph, candidate, graph);
            }
        });
    }
}

// Builds three lists and joins them as replaced products, deselected components, installations.
// The install walk must come first, since it fills upgradableProducts through CheckCoexistence as
// well as the other two lists. The session operations are added to a list only when it holds
// package operations, so a run with nothing to do ends up with an empty sequence.
void SequenceCreator::CreateModifySequence(OperationsSequence& sequence, ComponentGraph* graph,
                                           Package* package)
{
    BeginGraph(graph);
    OperationsSequence installs;
    OperationsSequence removals;
    OperationsSequence coexistence;
    CreateInstallSequence(installs, removals, graph, graph->root);

    // The products whose components this run replaces are removed first, each in a session of its own.
    upgradableProducts.ForEach([&](UpgradableProduct* product) {
        // Has to precede the call below, which passes this id to the removals and to the session
        // operations around them.
        upgradeSessionId = PackageManagerCommon::GenerateSessionId();
        CreateCoexistenceRemoveSequence(coexistence, *product);
    });
    const QString packageFolder =
        package ? Core::Utils::CombinePaths(installerCacheRoot, package->GetObjectId()) : QString();

    if (!removals.operations.empty()) {
        // Each push_front lands ahead of the previous one. With removals R1 and R2 and no
        // installations the list becomes: state for rollback, prepare, R1, R2, complete, state for
        // execution.
        const QString& session = removeSessionId;
        removals.operations.push_front(
            CreatePrepareOperation(session, PreparingRemovalText, QStringLiteral("prepareRemove")));
        removals.operations.push_back(
            CreateCompleteOperation(session, FinalizingRemovalText, true, true, false));
        removals.operations.push_front(CreateUpdatePackageStateOperation(
            session, UpdatingStateText, graph->root, package, packageFolder, false));
        // With installations to follow, WrapInstallSession writes the final state after them, so
        // it is not written here.
        if (installs.operations.empty()) {
            removals.operations.push_back(CreateUpdatePackageStateOperation(
                session, UpdatingStateText, graph->root, package, packageFolder, true));
        }
    }
    if (!installs.operations.empty()) {
        // The last argument asks for the rollback state only if the removals, which run earlier,
        // have not added it already.
        WrapInstallSession(installs, installSessionId, QStringLiteral("Preparing installation..."),
                           QStringLiteral("prepareInstall"), graph, package, removals.operations.empty());
    }

    // A replaced object that this run installs again is only unregistered: removing it would take away the
    // files the installation lays.
    QSet<QString> installedObjects;
    // Session operations have an empty object id and are left out, so they can match nothing in
    // the loop below.
    for (const auto& operation : installs.operations) {
        if (!operation->GetObjectId().isEmpty()) {
            installedObjects.insert(operation->GetObjectId());
        }
    }
    for (auto position = coexistence.operations.begin(); position != coexistence.operations.end();
         ++position) {
        if ((*position)->GetObjectId().isEmpty() || !installedObjects.contains((*position)->GetObjectId())) {
            continue;
        }
        // The new operation is built from the removal it replaces. It is complete before the
        // assignment destroys the old one, so the reference is good for as long as it is needed.
        auto* removal = dynamic_cast<Operations::RemoveOperation*>(position->get());
        if (!removal) {
            throw Core::InvalidOperationException(QStringLiteral("Failed to create unregister Operation."));
        }
        *position = std::make_unique<Operations::UnregisterOperation>(*removal);
    }

    MoveTo(sequence, coexistence);
    MoveTo(sequence, removals);
    MoveTo(sequence, installs);
    DumpOperations(sequence);
}

// Shared by modify and repair runs. Around one operation X the result reads: state for rollback if
// asked for, prepare, protect, complete of the rollback session, X, complete of the session, state
// for execution. The front ones are pushed in reverse, so moving a push_front changes the order.
// The caller must make sure the list is not empty, or a session without work would be created.
void SequenceCreator::WrapInstallSession(OperationsSequence& installs, const QString& sessionId,
                                         const QString& prepareName, const QString& prepareType,
                                         ComponentGraph* graph, Package* package, bool stateOnRollback)
{
    const QString packageFolder =
        package ? Core::Utils::CombinePaths(installerCacheRoot, package->GetObjectId()) : QString();
    installs.operations.push_front(
        CreateCompleteOperation(rollbackSessionId, FinalizingRemovalText, true, false, false));
    installs.operations.push_back(CreateCompleteOperation(
        sessionId,
        Core::UserVisibleStringsBase::Translate(Core::UserVisibleStringsBase::FinalizingInstallation),
        CompleteWarnsOnly(), true, true));
    installs.operations.push_front(CreateProtectInstallLocationOperation(
        sessionId, QStringLiteral("Protecting installation location..."), graph));
    installs.operations.push_front(CreatePrepareOperation(sessionId, prepareName, prepareType));
    if (stateOnRollback) {
        installs.operations.push_front(CreateUpdatePackageStateOperation(
            sessionId, UpdatingStateText, graph->root, package, packageFolder, false));
    }
    installs.operations.push_back(CreateUpdatePackageStateOperation(sessionId, UpdatingStateText, graph->root,
                                                                    package, packageFolder, true));
}

// Makes one replaced product the current one, walks its graph and then puts the active product
// back. A product with nothing to remove adds no session at all.
void SequenceCreator::CreateCoexistenceRemoveSequence(OperationsSequence& coexistence,
                                                      UpgradableProduct& product)
{
    ComponentGraph* graph = product.graph.get();
    // BeginGraph overwrites these three. The marks in explored are not saved, because the install
    // walk that used them has finished by now.
    const DataModel::UnifiedPackageManifest* savedManifest = productManifest;
    const bool savedInstalled = productInstalled;
    const WalkMarks<ComponentNode> savedNodes = productNodes;
    BeginGraph(graph);
    OperationsSequence removals;
    CoexistenceRemoveWalk(removals, graph->root, product);
    // Registered only when something of the product is really removed; a graph that was merely
    // loaded leaves no trace in the statistics.
    if (!removals.operations.empty()) {
        Core::Stat::RegField({QStringLiteral("coexistence"), QStringLiteral("1")});
        Core::Stat::RegFieldAppend({QStringLiteral("coexistenceUpgrades"), graph->root->GetObjectId()});
        removals.operations.push_front(
            CreatePrepareOperation(upgradeSessionId, PreparingRemovalText, QStringLiteral("prepareRemove")));
        removals.operations.push_front(
            CreateUpdatePackageStateOperation(upgradeSessionId, UpdatingStateText, graph->root,
                                              product.package, product.installerCacheFolder, false));
        removals.operations.push_back(
            CreateCompleteOperation(upgradeSessionId, FinalizingRemovalText, true, true, false));
        removals.operations.push_back(CreateUpdatePackageStateOperation(upgradeSessionId, UpdatingStateText,
                                                                        graph->root, product.package,
                                                                        product.installerCacheFolder, true));
        MoveTo(coexistence, removals);
    }
    // The rest of the modify run goes on with the active product.
    productManifest = const_cast<DataModel::UnifiedPackageManifest*>(savedManifest);
    productInstalled = savedInstalled;
    productNodes = savedNodes;
}

// Removes the nodes of a replaced product that CheckCoexistence deselected. Selected nodes stay,
// but their children are still walked, since a replaced component may lie below one that is kept.
// Components are added before their children, the product node after all of them.
void SequenceCreator::CoexistenceRemoveWalk(OperationsSequence& removals, ComponentNode* node,
                                            UpgradableProduct& product)
{
    try {
        node->GetManifest();
    } catch (const Core::CoreException&) {
        throw Core::CoreException(QStringLiteral("Cannot load manifest."));
    }
    Core::LogInfo(
        QStringLiteral("Create remove sequence for node '%1, selected: %2'")
            .arg(node->GetObjectId(), IsSelected(node) ? QStringLiteral("yes") : QStringLiteral("no")));
    if (explored.IsMarked(node)) {
        Core::LogInfo(ExploredText);
        return;
    }
    if (IsDisabled(node)) {
        Core::LogInfo(QStringLiteral("Skipping node, because this node is disabled."));
        explored.Mark(node);
        return;
    }
    // Only a warning: the node gets no removal, and the walk goes on to its children, which it
    // cannot hold back because StayingParent counts installed parents only.
    if (!IsInstalled(node)) {
        Core::LogWarning(
            QStringLiteral("The node '%1' is not installed, continue creation of coexistence remove "
                           "sequence, to try to upgrade other components.")
                .arg(node->GetObjectId()));
    }
    const bool removed = !IsSelected(node) && IsInstalled(node);
    if (removed) {
        // The return skips the mark and the children, so the node is looked at again if another of
        // its parents is removed later.
        if (ComponentNode* parent = StayingParent(node, true)) {
            Core::LogInfo(
                QStringLiteral("Parent node '%1' is installed, but is not scheduled for removing, so the "
                               "current node is not going to be removed also. Yet.")
                    .arg(parent->GetObjectId()));
            return;
        }
        // The flag is set here and not left to AddOperation, because the product node gets its
        // operation only after the loop. Without it the product would count as staying and hold
        // back its own components.
        node->sequenceFlags |= ScheduledForRemoval;
        if (!IsProduct(node)) {
            AddOperation(Kind::Remove, removals, node, &product);
        }
    }
    for (auto edge = node->children.rbegin(); edge != node->children.rend(); ++edge) {
        ComponentNode* child = RequireChild(*edge);
        if (!explored.IsMarked(child)) {
            CoexistenceRemoveWalk(removals, child, product);
        }
    }
    if (removed && IsProduct(node)) {
        AddOperation(Kind::Remove, removals, node, &product);
    }
    explored.Mark(node);
}

// A plain remove run ignores the selection and takes the whole product. Only package operations
// bring in the prepare and complete steps, so a product with nothing installed leaves the sequence
// empty.
void SequenceCreator::CreateRemoveSequence(OperationsSequence& sequence, ComponentGraph* graph)
{
    BeginGraph(graph);
    RemoveWalk(sequence, graph->root, true);
    if (!sequence.operations.empty()) {
        sequence.operations.push_front(
            CreatePrepareOperation(removeSessionId, PreparingRemovalText, QStringLiteral("prepareRemove")));
        sequence.operations.push_back(
            CreateCompleteOperation(removeSessionId, FinalizingRemovalText, true, true, true));
    }
    DumpOperations(sequence);
}

// Goes from right to left and adds a component before its children, but the top node last. For a
// product P with children A and B, where B has a child C and all are installed, the order is B, C,
// A, P. A node that is not installed adds nothing, yet its children are still visited.
void SequenceCreator::RemoveWalk(OperationsSequence& sequence, ComponentNode* node, bool top)
{
    Core::LogInfo(QStringLiteral("Create remove sequence for node '%1'").arg(node->GetObjectId()));
    if (explored.IsMarked(node)) {
        Core::LogInfo(ExploredText);
        return;
    }
    if (node->GetManifest()->GetPermanent()) {
        Core::LogInfo(QStringLiteral("The node is permanent. Removing it and all its children is skipped."));
        explored.Mark(node);
        return;
    }
    // Selection does not matter here, so any installed parent in the product that is not scheduled
    // yet holds the node. It stays unmarked and gets another chance through that parent.
    if (ComponentNode* parent = StayingParent(node, false)) {
        Core::LogInfo(
            QStringLiteral("Parent node '%1' is installed, but is not added to the remove queue, so the "
                           "current node is not going to be removed also. Yet.")
                .arg(parent->GetObjectId()));
        return;
    }
    if (IsInstalled(node)) {
        // For the top node this flag stands in for the operation that comes only after the loop;
        // its children could not pass the parent test otherwise.
        node->sequenceFlags |= ScheduledForRemoval;
        if (!top) {
            AddOperation(Kind::Remove, sequence, node);
        }
    }
    for (auto edge = node->children.rbegin(); edge != node->children.rend(); ++edge) {
        ComponentNode* child = RequireChild(*edge);
        if (!explored.IsMarked(child)) {
            RemoveWalk(sequence, child, false);
        }
    }
    if (top && IsInstalled(node)) {
        // The product's own package goes last, after every component of it.
        AddOperation(Kind::Remove, sequence, node);
    }
    explored.Mark(node);
}

// A product that is not installed is not repaired: the sequence stays empty and gets no session.
// The rollback state is always asked for, as a repair has no removal part that could write it.
void SequenceCreator::CreateRepairSequence(OperationsSequence& sequence, ComponentGraph* graph,
                                           Package* package)
{
    BeginGraph(graph);
    if (IsInstalled(graph->root)) {
        RepairWalk(sequence, graph->root);
    }
    if (!sequence.operations.empty()) {
        WrapInstallSession(sequence, repairSessionId, QStringLiteral("Preparing repair..."),
                           QStringLiteral("prepareRepair"), graph, package, true);
    }
    DumpOperations(sequence);
}

// Visits children from right to left and adds the node after them. For an installed product P with
// an installed child A and a selected but missing child B, the order is: install B, repair A,
// repair P.
void SequenceCreator::RepairWalk(OperationsSequence& sequence, ComponentNode* node)
{
    const QString objectId = node->GetObjectId();
    if (!Enter(node, QStringLiteral("Create repair sequence for node '%1'"))) {
        return;
    }
    for (auto edge = node->children.rbegin(); edge != node->children.rend(); ++edge) {
        ComponentNode* child = RequireChild(*edge);
        if (IsDisabled(child)) {
            Core::LogInfo(
                QStringLiteral("Skipping node '%1', because it is disabled.").arg(child->GetObjectId()));
            continue;
        }
        if (!edge->second->enabled) {
            Core::LogInfo(QStringLiteral("Skipping node '%1', because the edge is disabled.")
                              .arg(child->GetObjectId()));
            continue;
        }
        if (!explored.IsMarked(child)) {
            RepairWalk(sequence, child);
        }
    }
    // Being installed comes first and selection is not asked for, so an installed component is
    // repaired even when deselected. One that is neither installed nor selected gets nothing,
    // though its children have been walked.
    if (IsInstalled(node)) {
        AddOperation(Kind::Repair, sequence, node);
    } else if (IsSelected(node)) {
        // A selected component that is missing is installed during a repair.
        AddOperation(Kind::Install, sequence, node);
    }
    explored.Mark(node);
}

// Builds the sequence in a fixed order: protect the download folder, fetch the bootstrapper, then
// download the selected components. The source of the bootstrapper is settled first, so a package
// without one throws before anything is added. There are no prepare or complete steps, and no
// state is written.
void SequenceCreator::CreateDownloadSequence(OperationsSequence& sequence, ComponentGraph* graph,
                                             Package* package, const QString& downloadLocation,
                                             Core::DownloadManager::IDownloadManager* downloadManager)
{
    BeginGraph(graph);
    QString url;
    QString localSource;
    QList<DataModel::CheckSum> checksums;
    qint64 archiveSize = 0;
    // Without a package the manifest kept by SetPackage is used; if that is null too, no source is
    // found and the check below throws.
    DataModel::PackageManifest* manifest = package ? package->GetPackageManifest() : packageManifest;
    if (manifest) {
        // The loop does not stop at a match, so of several bootstrappers with payloads the last
        // one counts. Only the first payload of each is read.
        for (const auto& include : manifest->GetIncludes()) {
            if (include && include->GetType() == DataModel::ManifestType::Bootstrapper &&
                !include->GetPayloads().isEmpty()) {
                const DataModel::Payload archive = include->GetPayloads().front();
                url = archive.GetUrl();
                checksums = archive.GetCheckSums();
                archiveSize = archive.GetSize();
                // A package in a local folder may hold the archive beside its manifest, as it holds
                // the payloads of its components.
                const QString candidate =
                    package && !package->GetPath().isEmpty() && !archive.GetFileName().isEmpty()
                        ? Core::Utils::CombinePaths(package->GetPath(), archive.GetFileName())
                        : QString();
                // Assigned on every match, even to an empty string, so the local file always
                // belongs to the same archive as the address, checksums and size.
                localSource = !candidate.isEmpty() && QFileInfo(candidate).isFile() ? candidate : QString();
            }
        }
    }
    // One source is enough: a local archive makes up for a missing address, and its path is then
    // passed in place of the address below.
    if (url.isEmpty() && localSource.isEmpty()) {
        throw Core::MalformedPackageException(QStringLiteral(
            "Bootstrapper is required in includes section of package manifest for download-only mode."));
    }
    auto protect = std::make_unique<Operations::ProtectDownloadLocationOperation>(
        QStringLiteral("protectdownloaddir.operation"), QStringLiteral("Protecting download location..."),
        downloadLocation);
    protect->SetType(QStringLiteral("protectDownloadLocation"));
    protect->SetCanExecute(true);
    protect->SetInstanceId(instanceId);
    sequence.operations.push_back(std::move(protect));
    auto bootstrapper = std::make_unique<Operations::DownloadBootstrapperOperation>(
        url.isEmpty() ? localSource : url, downloadLocation, checksums, downloadManager);
    bootstrapper->SetLocalSource(localSource);
    bootstrapper->SetArchiveSize(archiveSize);
    bootstrapper->SetType(QStringLiteral("downloadBootstrapper"));
    bootstrapper->SetCanExecute(true);
    sequence.operations.push_back(std::move(bootstrapper));

    // Each selected node goes through AddOperation, which also adds its collection request; the
    // two operations above have none.
    const auto visit = [&](ComponentNode* node) {
        if (IsSelected(node)) {
            Core::LogInfo(QStringLiteral("Adding '%1' to download sequence.").arg(node->GetObjectId()));
            AddOperation(Kind::DownloadOnly, sequence, node);
        } else {
            Core::LogInfo(QStringLiteral("'%1' is not selected.").arg(node->GetObjectId()));
        }
    };
    // Components before the components that need them, the product last.
    VisitDepthFirst(graph->root, visit, false);
    DumpOperations(sequence);
}

} // namespace BramoInstaller::InstallClient
