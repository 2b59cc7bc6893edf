// What the front end asks of the products and the active product's graph: the products an installation
// upgrades, the installed products, and the state and sizes of single components. Every answer that reads
// the graph is taken under the graph lock, so it shows the graph before or after a worker's request,
// never halfway through one.

#include "installer/engine/Installer.h"

#include "core/exception/CoreException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "installer/filters/InstalledFilter.h"
#include "installer/graph/FreedSizes.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/operations/PackageManager.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"

namespace BramoInstaller::InstallClient {

namespace {

using GraphLock = std::lock_guard<std::recursive_mutex>;

/// The children of the node that its edges show, in edge order.
QList<ComponentNode*> ListedChildren(ComponentNode* node)
{
    QList<ComponentNode*> children;
    for (const ComponentNode::Edge& edge : node->children) {
        // Both halves of the edge are checked before use, and children the edge does not show are
        // left out. A child reached by two showing edges is listed twice.
        if (edge.first != nullptr && edge.second && EdgeShowsChild(*edge.second, edge.first)) {
            children.append(edge.first);
        }
    }
    return children;
}

// The index and the installed mark come from the node itself. Without a manifest the title keeps
// the default value of the entry.
UpgradeEntry EntryOf(ComponentNode* node)
{
    UpgradeEntry entry;
    entry.index = node->GetIndex();
    if (const DataModel::UnifiedPackageManifest* manifest = node->GetManifest()) {
        entry.title = manifest->GetDisplay().GetCurrentLocalizedResource().GetTitle();
    }
    entry.installedToCurrentDir = node->IsInstalledToCurrentDir(true);
    return entry;
}

} // namespace

// Returns the active product's graph, prepared for listing, or null when there is no active
// product, the load fails or the graph has no root. A non-null answer therefore has a root the
// callers can use. They hold the graph lock, because this may load the graph and run a filter over
// it.
ComponentGraph* Installer::UpgradeGraph()
{
    if (activeProduct == nullptr) {
        return nullptr;
    }
    // The graph is loaded on first need and reused afterwards.
    if (activeProduct->GetGraph() == nullptr && activeProduct->LoadGraph() != Core::ReturnCode::Success) {
        return nullptr;
    }
    ComponentGraph* graph = activeProduct->GetGraph();
    if (graph == nullptr || graph->root == nullptr) {
        return nullptr;
    }
    auto* database = packageManager ? packageManager->GetCacheDatabase() : nullptr;
    Package* package = activeProduct->GetPackage();
    DataModel::StateManifest* state = package != nullptr ? package->GetStateManifest() : nullptr;
    // The filter needs at least one source of installed components, the cache database or the
    // package's state manifest. With neither, the graph is returned without running it.
    if (database != nullptr || state != nullptr) {
        // The mode follows from whether the product is installed, not from the mode the installer
        // is currently in, so the lists do not depend on what the front end has chosen to do.
        InstalledFilter(graph,
                        activeProduct->IsInstalled() ? Core::InstallMode::Modify : Core::InstallMode::Install,
                        database, state)
            .Execute();
    }
    return graph;
}

// Lists just the root's direct children. Without a usable graph the list is empty and nothing is
// thrown.
QList<UpgradeEntry> Installer::GetUpgradableProducts()
{
    const GraphLock lock(graphMutex);
    QList<UpgradeEntry> entries;
    if (ComponentGraph* graph = UpgradeGraph()) {
        for (ComponentNode* child : ListedChildren(graph->root)) {
            entries.append(EntryOf(child));
        }
    }
    return entries;
}

// Flattens two levels into one list, with each listed child of the root followed directly by its
// own listed children. A component listed under two parents appears under both.
QList<UpgradeEntry> Installer::GetUpgradeInfo()
{
    const GraphLock lock(graphMutex);
    QList<UpgradeEntry> entries;
    ComponentGraph* graph = UpgradeGraph();
    if (graph == nullptr) {
        return entries;
    }
    for (ComponentNode* child : ListedChildren(graph->root)) {
        entries.append(EntryOf(child));
        const QList<ComponentNode*> second = ListedChildren(child);
        for (qsizetype i = 0; i < second.size(); ++i) {
            UpgradeEntry entry = EntryOf(second.at(i));
            // The last child of a group gets the closing text and those before it the middle one.
            // With three children, i = 0 and 1 take the middle text and i = 2 the closing text; a
            // single child takes the closing text at once.
            const char* key = i + 1 == second.size()
                                  ? Core::UserVisibleStringsBase::EndSecondLevelComponent
                                  : Core::UserVisibleStringsBase::MiddleSecondLevelComponent;
            const QString text = Core::UserVisibleStringsBase::Translate(key);
            // The id is wrapped in the display text just like the title. The index of a
            // second-level entry is therefore for showing and no longer finds its component in the
            // pool.
            entry.index.id = text.arg(entry.index.id);
            entry.title = text.arg(entry.title);
            entries.append(entry);
        }
    }
    return entries;
}

QStringList Installer::GetInstalledProductsObjectIds()
{
    QStringList ids;
    if (!productsPool) {
        return ids;
    }
    try {
        productsPool->ForEach([&](Product* product) {
            // The active product is left out by comparing indexes, so another version of it is
            // still reported.
            if (!product->IsInstalled() ||
                (activeProduct != nullptr && product->GetIndex() == activeProduct->GetIndex())) {
                return;
            }
            ids.append(product->GetIndex().ObjectId());
        });
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("GetInstalledProductsObjectIds: Exception occured during pre-installed "
                                      "products collection: '%1'")
                           .arg(exception.GetMessage()));
    } catch (...) {
        Core::LogError(QStringLiteral("GetInstalledProductsObjectIds: Unknown exception occured during "
                                      "pre-installed products collection."));
    }
    return ids;
}

QMap<Index, ComponentSizes> Installer::GetComponentsSizes()
{
    const GraphLock lock(graphMutex);
    ComponentGraph* graph = RequireActiveGraph();
    QMap<Index, ComponentSizes> sizes;
    if (graph->root == nullptr) {
        return sizes;
    }
    // Children before their parents, the root last; each node once however many paths reach it.
    VisitDepthFirst(
        graph->root,
        [&sizes](ComponentNode* node) {
            // The starting values are the node's own size plus its children's, which are kept for
            // nodes the user does not see.
            ComponentSizes entry;
            entry.downloadSize = node->downloadSizeOwnPlusChildren;
            entry.installationSize = node->installationSizeOwnPlusChildren;
            // A component the user sees is sized by what deselecting it takes off the totals: a child
            // that another selected component still needs stays installed.
            if (IsNodeVisible(node)) {
                // For example, a visible component of 10 with a child of 5 that another selected
                // component needs has a sum of 15, but is reported as 10, since the child would
                // stay.
                const FreedSizes freed = SizesFreedWith(node);
                entry.downloadSize = freed.downloadSize;
                entry.installationSize = freed.installationSize;
            }
            sizes.insert(node->GetIndex(), entry);
        },
        false);
    // Clears the node flags across the pool while the lock is still held, so that the next walk
    // does not start from marks left by this one.
    ResetNodesFlags(graph->pool);
    return sizes;
}

QStringList Installer::GetComponentUpgradedVersions(const Index& component)
{
    const GraphLock lock(graphMutex);
    ComponentGraph* graph = RequireActiveGraph();
    ComponentNode* node = graph->pool != nullptr
                              ? graph->pool->Find(component.id, component.version, component.language)
                              : nullptr;
    // An unknown component is an error here, while a known one without matching records gives an
    // empty list.
    if (node == nullptr) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Cannot find node for index %1 in graph").arg(component.ObjectId()));
    }
    QStringList versions;
    for (const UpgradeData& record : node->upgradeData) {
        // Upgrade records can name other components, and those are skipped. For component A with
        // records A 1.0, B 2.0 and A 1.1, the answer is 1.0 and 1.1, in record order.
        if (record.componentId == component.id) {
            versions.append(record.componentVersion.ToString());
        }
    }
    return versions;
}

} // namespace BramoInstaller::InstallClient
