#pragma once

#include "core/installclient/DependencyData.h"

#include <list>
#include <memory>
#include <utility>

namespace BramoInstaller::InstallClient {

/// One node of a component graph: the component's data and its edges. Nodes are created and owned by a
/// package's node pool; the edge lists only point at other nodes of that pool. The parents list holds one
/// entry per incoming edge in creation order, the children list one per dependency in manifest order.
template <typename Data> class GraphNode : public Data
{
public:
    using Edge = std::pair<GraphNode*, std::shared_ptr<DependencyData>>;

    template <typename... Args>
    explicit GraphNode(Args&&... arguments) : Data(std::forward<Args>(arguments)...)
    {
    }
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    std::list<Edge> parents;
    std::list<Edge> children;
};

} // namespace BramoInstaller::InstallClient
