#include "installer/graph/Selection.h"

#include "core/log/Log.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/packages/UnifiedObjectsPool.h"

namespace BramoInstaller::InstallClient {

namespace {

using DataModel::DependencyType;

bool IsEnabled(const ComponentNode* node)
{
    return node->disabledState == ComponentData::Enabled;
}

bool IsSelected(const ComponentNode* node)
{
    return node->selectionState == ComponentData::Selected;
}

bool IsLive(const ComponentNode::Edge& entry)
{
    return entry.second->enabled && IsEnabled(entry.first) && IsSelected(entry.first);
}

// Whether an entry of the list other than the one for except is a live edge to a selected, enabled node.
bool AnotherLiveEntry(const std::list<ComponentNode::Edge>& entries, const ComponentNode* except)
{
    for (const ComponentNode::Edge& entry : entries) {
        if (entry.first != except && IsLive(entry)) {
            return true;
        }
    }
    return false;
}

void SelectChild(ComponentNode* node, ComponentNode* child, const DependencyData& edge, bool skip,
                 bool& failed, NodeMarks& marks)
{
    const QString childId = child->GetObjectId();
    const QString nodeId = node->GetObjectId();
    if (edge.ignored) {
        Core::LogInfo(
            QStringLiteral(
                "Selection of child node '%1', by '%2' node skipped, because dependency is ignored.")
                .arg(childId, nodeId));
        return;
    }
    if (!edge.enabled || !IsEnabled(child)) {
        if (edge.type == DependencyType::Required) {
            Core::LogInfo(
                QStringLiteral("Selection of required child node '%1', by '%2' node skipped, because "
                               "dependency/node is disabled.")
                    .arg(childId, nodeId));
            failed = true;
        } else {
            Core::LogInfo(
                QStringLiteral("Selection of child node '%1', by '%2' node skipped, because dependency/node "
                               "is disabled.")
                    .arg(childId, nodeId));
        }
        return;
    }
    switch (edge.type) {
    case DependencyType::Required:
        Core::LogInfo(
            QStringLiteral("Requested selection of required node '%1', by '%2' node.").arg(childId, nodeId));
        Select(child, skip, marks);
        if (!IsSelected(child)) {
            Core::LogInfo(QStringLiteral("Selection of required child node '%1', by '%2' node failed.")
                              .arg(childId, nodeId));
            failed = true;
        }
        return;
    case DependencyType::Optional:
        if (EdgeShowsChild(edge, child)) {
            Core::LogInfo(QStringLiteral("Optional dependency to '%1' from '%2' is visible, skipping.")
                              .arg(childId, nodeId));
            return;
        }
        Core::LogInfo(
            QStringLiteral("Requested selection of optional node '%1', by '%2' node.").arg(childId, nodeId));
        Select(child, skip, marks);
        return;
    case DependencyType::Recommended:
        if (skip && EdgeShowsChild(edge, child)) {
            Core::LogInfo(
                QStringLiteral("Recommended dependency to '%1' from '%2' is visible, and skipped by "
                               "skipSelectionOfVisibleRecommendedDependencies.")
                    .arg(childId, nodeId));
            return;
        }
        Core::LogInfo(QStringLiteral("Requested selection of recommended node '%1', by '%2' node.")
                          .arg(childId, nodeId));
        Select(child, skip, marks);
        return;
    }
}

// Switches a required edge off when another selected version of the node in the coexistence graph lies in
// its range; answers the warning to log when the edge stays on.
QString ResolveInCoexistence(ComponentNode* parent, ComponentNode* node, DependencyData& edge,
                             ComponentGraph* coexistenceGraph)
{
    const Index index = node->GetIndex();
    try {
        if (coexistenceGraph->pool != nullptr) {
            coexistenceGraph->pool->ForEachInRange(index.id, edge.range, [&edge](ComponentNode* candidate) {
                if (IsEnabled(candidate) && IsSelected(candidate)) {
                    edge.enabled = false;
                    edge.ignored = true;
                }
            });
        }
        if (edge.enabled && !edge.ignored) {
            const Index parentIndex = parent->GetIndex();
            return QStringLiteral(
                       "Can't resolve required dependency of node with id: '%1' and version: '%2' to "
                       "node with id: '%3' and version: '%4'.")
                .arg(parentIndex.id, parentIndex.version.ToString(), index.id, edge.range.ToString());
        }
    } catch (const Core::CoreException&) {
        return QStringLiteral("Can't resolve required dependency to node with id: '%1' and version: '%2'.")
            .arg(index.id, edge.range.ToString());
    }
    return QString();
}

bool IsGroupOrProduct(ComponentNode* node)
{
    const DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    return manifest->GetGroup() || manifest->GetType() == DataModel::ManifestType::Product;
}

void DeselectParents(ComponentNode* node, ComponentGraph* coexistenceGraph, const QString& suffix)
{
    for (const ComponentNode::Edge& entry : node->parents) {
        ComponentNode* parent = entry.first;
        DependencyData& edge = *entry.second;
        if (!IsLive(entry)) {
            continue;
        }
        if (edge.type == DependencyType::Required) {
            const QString warning = coexistenceGraph != nullptr
                                        ? ResolveInCoexistence(parent, node, edge, coexistenceGraph)
                                        : QString();
            if (!edge.enabled || edge.ignored) {
                continue;
            }
            if (!warning.isEmpty()) {
                Core::LogWarning(warning);
            }
            Core::LogInfo(QStringLiteral("Requested deselection of parent node '%1', by '%2' node%3.")
                              .arg(parent->GetObjectId(), node->GetObjectId(), suffix));
            Deselect(parent, coexistenceGraph);
        } else if (IsGroupOrProduct(parent) && !AnotherLiveEntry(parent->children, node)) {
            Core::LogInfo(QStringLiteral("Requested deselection of parent group node '%1', by '%2' node%3.")
                              .arg(parent->GetObjectId(), node->GetObjectId(), suffix));
            Deselect(parent, coexistenceGraph);
        }
    }
}

} // namespace

void SelectNode(ComponentGraph* graph, ComponentNode* node,
                bool skipSelectionOfVisibleRecommendedDependencies)
{
    NodeMarks marks;
    Select(node, skipSelectionOfVisibleRecommendedDependencies, marks);
    ResetNodesFlags(graph->pool);
}

void Select(ComponentNode* node, bool skipSelectionOfVisibleRecommendedDependencies, NodeMarks& marks)
{
    const QString nodeId = node->GetObjectId();
    Core::LogInfo(QStringLiteral("Selection of node '%1'.").arg(nodeId));
    if (!marks.Mark(node)) {
        Core::LogInfo(QStringLiteral("Node '%1' is already explored, skipping.").arg(nodeId));
        return;
    }
    if (!IsEnabled(node)) {
        Core::LogInfo(QStringLiteral("Node '%1' is disabled, skipping.").arg(nodeId));
        return;
    }
    bool failed = false;
    for (const ComponentNode::Edge& entry : node->children) {
        SelectChild(node, entry.first, *entry.second, skipSelectionOfVisibleRecommendedDependencies, failed,
                    marks);
    }
    node->selectionState = failed ? ComponentData::NotSelected : ComponentData::Selected;
    Core::LogInfo(QStringLiteral("Selection of '%1' node completed, selection state is '%2'")
                      .arg(nodeId, failed ? QStringLiteral("Not Selected") : QStringLiteral("Selected")));
    const QList<ComponentNode*> rivals = node->mutuallyExclusiveNodes;
    for (ComponentNode* rival : rivals) {
        Deselect(rival, nullptr);
        Core::LogInfo(
            QStringLiteral("Deselect '%1' because '%2' is selected from the mutually exclusive group '%3'.")
                .arg(rival->GetObjectId(), nodeId, node->GetManifest()->GetMutuallyExclusiveGroup()));
    }
}

void DeselectNode(ComponentGraph* graph, ComponentNode* node, ComponentGraph* coexistenceGraph)
{
    Deselect(node, coexistenceGraph);
    ResetNodesFlags(graph->pool);
}

void Deselect(ComponentNode* node, ComponentGraph* coexistenceGraph)
{
    if (!IsSelected(node) || !IsEnabled(node)) {
        return;
    }
    QString suffix;
    if (coexistenceGraph != nullptr) {
        suffix = QStringLiteral(", during coexistence processing.");
        try {
            node->GetManifest();
        } catch (const Core::CoreException&) {
            Core::LogWarning(QStringLiteral("Can't load manifest: '%1' during coexistence deselection.")
                                 .arg(node->GetManifestPath()));
            return;
        }
    }
    Core::LogInfo(QStringLiteral("Deselected node '%1'%2.").arg(node->GetObjectId(), suffix));
    node->selectionState = ComponentData::NotSelected;
    for (const ComponentNode::Edge& entry : node->children) {
        if (!IsLive(entry) || AnotherLiveEntry(entry.first->parents, node)) {
            continue;
        }
        Core::LogInfo(QStringLiteral("Requested deselection of child node '%1', by '%2' node%3.")
                          .arg(entry.first->GetObjectId(), node->GetObjectId(), suffix));
        Deselect(entry.first, coexistenceGraph);
    }
    DeselectParents(node, coexistenceGraph, suffix);
}

} // namespace BramoInstaller::InstallClient
