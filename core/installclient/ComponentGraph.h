#pragma once

#include "core/installclient/ComponentData.h"
#include "core/installclient/GraphNode.h"

namespace BramoInstaller::InstallClient {

// The pool that owns the nodes belongs to the installer engine; the graph only points into it.
template <typename T> class UnifiedObjectsPool;

using ComponentNode = GraphNode<ComponentData>;
using ComponentNodePool = UnifiedObjectsPool<ComponentNode>;

/// The component graph of one product: its root (the product's own node) inside the package's node pool,
/// and the sizes of the current selection. Destroying it frees no node and no edge; searchers and
/// prerequisite results point into it, so the pool must outlive them.
struct ComponentGraph
{
    ComponentNode* root = nullptr;
    ComponentNodePool* pool = nullptr;
    qint64 downloadSize = 0;
    qint64 installationSize = 0;
};

} // namespace BramoInstaller::InstallClient
