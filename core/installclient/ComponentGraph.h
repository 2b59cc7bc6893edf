#pragma once

#include "core/installclient/ComponentData.h"
#include "core/installclient/GraphNode.h"

#include <memory>
#include <vector>

namespace BramoInstaller::InstallClient {

using ComponentNode = GraphNode<ComponentData>;
using ComponentNodePool = std::vector<std::unique_ptr<ComponentNode>>;

/// The component graph of one product: the pool of all its nodes, which it owns, and its root (null until
/// set). Searchers and prerequisite results point into it, so it must outlive them.
class ComponentGraph
{
public:
    ComponentGraph() = default;
    ComponentGraph(const ComponentGraph&) = delete;
    ComponentGraph& operator=(const ComponentGraph&) = delete;

    /// A new node owned by the graph.
    ComponentNode* CreateNode(ComponentData data)
    {
        nodes.push_back(std::make_unique<ComponentNode>(std::move(data)));
        return nodes.back().get();
    }
    ComponentNode* GetRoot() const { return root; }
    void SetRoot(ComponentNode* node) { root = node; }
    const ComponentNodePool& GetNodes() const { return nodes; }

private:
    ComponentNodePool nodes;
    ComponentNode* root = nullptr;
};

/// Clears the explored mark of every node of the pool.
inline void ResetNodesFlags(const ComponentNodePool& pool)
{
    for (const auto& node : pool) {
        node->SetExplored(false);
    }
}

} // namespace BramoInstaller::InstallClient
