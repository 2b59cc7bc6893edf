#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/WalkMarks.h"

#include <functional>

namespace BramoInstaller::InstallClient {

using NodeMarks = WalkMarks<ComponentNode>;
using NodeVisitor = std::function<void(ComponentNode*)>;
/// Which child entries a walk follows.
using EdgeFilter = std::function<bool(const ComponentNode::Edge&)>;

/// Depth first from the start node along every edge, whatever its flags and whatever the children's state;
/// a node reached twice is visited once. The visitor sees a node before its children or after them.
void VisitDepthFirst(ComponentNode* start, const NodeVisitor& visitor, bool visitBeforeChildren);
/// The same walk continuing with marks the caller keeps, so several walks together visit a node once.
void VisitDepthFirst(ComponentNode* start, const NodeVisitor& visitor, bool visitBeforeChildren,
                     NodeMarks& marks);
/// As VisitDepthFirst, but a node for which stop answers true (asked right after it is marked) is skipped
/// together with everything only reachable below it.
void VisitDepthFirstUntil(ComponentNode* start, const NodeVisitor& visitor, const std::function<bool()>& stop,
                          bool visitBeforeChildren);
void VisitDepthFirstUntil(ComponentNode* start, const NodeVisitor& visitor, const std::function<bool()>& stop,
                          bool visitBeforeChildren, NodeMarks& marks);
/// VisitDepthFirst along the child entries that the filter accepts only.
void VisitDepthFirstAlong(ComponentNode* start, const NodeVisitor& visitor, const EdgeFilter& follow,
                          bool visitBeforeChildren);
/// VisitDepthFirst, then ResetNodesFlags over the graph's pool.
void VisitGraph(ComponentGraph* graph, ComponentNode* start, const NodeVisitor& visitor,
                bool visitBeforeChildren);
/// Every node of the pool, by id, version and language.
void ForEach(ComponentNodePool* pool, const NodeVisitor& visitor);
/// Clears the scratch state that one operation leaves on the nodes: the sequence creator's flags. (Walk
/// marks are never kept on the nodes; each walk owns its own.)
void ResetNodesFlags(ComponentNodePool* pool);

/// Runs ResetNodesFlags over the pool when it goes out of scope, so a graph operation leaves the nodes
/// clear also when a check throws halfway.
class ScopedNodesFlagsReset
{
public:
    explicit ScopedNodesFlagsReset(ComponentNodePool* pool) : pool(pool) {}
    ~ScopedNodesFlagsReset() { ResetNodesFlags(pool); }
    ScopedNodesFlagsReset(const ScopedNodesFlagsReset&) = delete;
    ScopedNodesFlagsReset& operator=(const ScopedNodesFlagsReset&) = delete;

private:
    ComponentNodePool* pool;
};

} // namespace BramoInstaller::InstallClient
