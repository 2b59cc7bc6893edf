#pragma once

#include "core/installclient/ComponentGraph.h"
#include "installer/graph/GraphWalks.h"

namespace BramoInstaller::InstallClient {

/// Selects the node and, by kind of dependency, what it depends on, then deselects its mutually exclusive
/// rivals. A required child that cannot be selected leaves the node Not Selected; nothing is thrown for
/// that, the caller reads selectionState. Disabled nodes are never changed.
void SelectNode(ComponentGraph* graph, ComponentNode* node,
                bool skipSelectionOfVisibleRecommendedDependencies);
/// One step of SelectNode; the marks are the walk's own, so every node is decided once per selection.
void Select(ComponentNode* node, bool skipSelectionOfVisibleRecommendedDependencies, NodeMarks& marks);
/// Deselects the node, the children that no other selected parent needs, the parents that require it and
/// the groups (and the product) left without a selected child. coexistenceGraph is given only while
/// installed products are upgraded: then a required edge that another selected version of the node in
/// that graph satisfies is switched off instead of deselecting its parent.
void DeselectNode(ComponentGraph* graph, ComponentNode* node, ComponentGraph* coexistenceGraph);
void Deselect(ComponentNode* node, ComponentGraph* coexistenceGraph);
/// Whether a deselection travels along the entry: it has an enabled edge to a node that is selected and
/// enabled.
bool IsLiveEdge(const ComponentNode::Edge& entry);

} // namespace BramoInstaller::InstallClient
