#include "installer/filters/ComponentSelector.h"

#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "core/version/VersionRange.h"
#include "installer/filters/ContainExceptions.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/graph/Selection.h"
#include "installer/packages/UnifiedObjectsPool.h"

#include <vector>

namespace BramoInstaller::InstallClient {

namespace {

using DataModel::DependencyType;

bool IsSelected(const ComponentNode* node)
{
    return node->selectionState == ComponentData::Selected;
}

bool IsEnabled(const ComponentNode* node)
{
    return node->disabledState == ComponentData::Enabled;
}

bool InExclusiveGroup(ComponentNode* node)
{
    return !node->GetManifest()->GetMutuallyExclusiveGroup().isEmpty();
}

ComponentNode* FindNode(ComponentGraph* graph, const Index& index)
{
    return graph->pool->Find(index.id, index.version, index.language);
}

void NoteExplicitSelection()
{
    Core::Stat::RegField({QStringLiteral("defaultSelection"), QStringLiteral("0")});
}

// Which selected, visible parents on the way up from a node depend on it, split by the kind of their edge;
// a parent that any edge requires counts as required only. Each node's parents are looked at once, however
// many paths lead up to it.
class DependentParents
{
public:
    explicit DependentParents(const QList<Index>& parentsToIgnore) : parentsToIgnore(parentsToIgnore) {}

    void Collect(ComponentNode* start)
    {
        NodeMarks marks;
        marks.Mark(start);
        std::vector<Frame> stack{Frame{start, start->parents.begin()}};
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.node->parents.end()) {
                stack.pop_back();
                continue;
            }
            const ComponentNode::Edge& entry = *top.next++;
            ComponentNode* parent = entry.first;
            if (parent == nullptr || parent->GetLoadedManifest() == nullptr || !entry.second ||
                !entry.second->enabled) {
                continue;
            }
            Consider(parent, entry.second->type);
            if (marks.Mark(parent)) {
                stack.push_back(Frame{parent, parent->parents.begin()});
            }
        }
    }

    QList<Index> required;
    QList<Index> recommendedAndOptional;

private:
    struct Frame
    {
        ComponentNode* node;
        std::list<ComponentNode::Edge>::iterator next;
    };

    void Consider(ComponentNode* parent, DependencyType type)
    {
        if (!IsEnabled(parent) || !IsSelected(parent) || !IsNodeVisible(parent) ||
            parent->GetLoadedManifest()->GetType() == DataModel::ManifestType::Product) {
            return;
        }
        const Index index = parent->GetIndex();
        if (parentsToIgnore.contains(index)) {
            return;
        }
        if (type == DependencyType::Required) {
            if (!required.contains(index)) {
                required.append(index);
            }
            recommendedAndOptional.removeAll(index);
        } else if (!required.contains(index) && !recommendedAndOptional.contains(index)) {
            recommendedAndOptional.append(index);
        }
    }

    const QList<Index>& parentsToIgnore;
};

} // namespace

ComponentSelector::ComponentSelector(QObject* parent) : QObject(parent) {}

void ComponentSelector::Select(ComponentGraph* graph, Index nodeToSelect, QList<Index> parentsToSelect)
{
    const QString objectId = nodeToSelect.ObjectId();
    Core::LogInfo(QStringLiteral("Requested selection of component node '%1'.").arg(objectId));
    if (graph == nullptr || graph->root == nullptr || graph->pool == nullptr) {
        Core::LogError(
            QStringLiteral("Can't select component node '%1', because graph is broken.").arg(objectId));
        return;
    }
    ComponentNode* node = FindNode(graph, nodeToSelect);
    if (node == nullptr) {
        Core::LogError(QStringLiteral("Failed to find component node '%1' in nodes pool.").arg(objectId));
        return;
    }
    if (!IsSelected(node)) {
        ContainExceptions(
            [&] {
                SelectNode(graph, node, false);
                if (!IsSelected(node)) {
                    return;
                }
                SelectParents(graph, node, parentsToSelect, false);
                if (!IsSelected(graph->root)) {
                    SelectNode(graph, graph->root, true);
                }
                // Selecting the parents or the product may have chosen another member of the node's group.
                if (InExclusiveGroup(node) && !IsSelected(node)) {
                    SelectNode(graph, node, false);
                }
            },
            [&objectId](const QString& message) {
                Core::LogError(QStringLiteral("Exception occured during selection of node '%1': '%2'")
                                   .arg(objectId, message));
            });
    }
    NoteExplicitSelection();
    Q_EMIT ComponentsSelectionChanged();
}

void ComponentSelector::SelectParents(ComponentGraph* graph, ComponentNode* node,
                                      const QList<Index>& parentsToSelect, bool selectAllParents)
{
    if (graph == nullptr || graph->root == nullptr || node == nullptr || !IsSelected(node)) {
        return;
    }
    struct Frame
    {
        std::vector<ComponentNode*> parents;
        std::size_t next;
        bool onlyParent;
    };
    // Upwards on a stack of its own, each ancestor once: shared components give a graph many paths upwards.
    NodeMarks marks;
    std::vector<Frame> stack;
    const auto enter = [&stack, &marks](ComponentNode* child) {
        if (!IsSelected(child) || !marks.Mark(child)) {
            return;
        }
        std::vector<ComponentNode*> parents;
        for (const ComponentNode::Edge& entry : child->parents) {
            parents.push_back(entry.first);
        }
        const bool onlyParent = parents.size() == 1;
        stack.push_back(Frame{std::move(parents), 0, onlyParent});
    };
    enter(node);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.parents.size()) {
            stack.pop_back();
            continue;
        }
        ComponentNode* parent = top.parents[top.next++];
        if (parent == nullptr) {
            continue;
        }
        if (parent != graph->root && IsEnabled(parent) && !IsSelected(parent) &&
            (top.onlyParent || selectAllParents || parentsToSelect.contains(parent->GetIndex()))) {
            SelectNode(graph, parent, true);
        }
        enter(parent);
    }
}

void ComponentSelector::SelectAll(ComponentGraph* graph, bool syncMode)
{
    Core::LogInfo(QStringLiteral("Requested selection of all component nodes."));
    if (graph == nullptr || graph->root == nullptr) {
        Core::LogError(QStringLiteral("Can't select all component nodes, because graph is broken."));
        return;
    }
    // Pre-order, each node once: visiting a node again for every path that reaches it would take time
    // exponential in the depth of a graph of shared components.
    NodeMarks marks;
    std::vector<ComponentNode*> stack{graph->root};
    while (!stack.empty()) {
        ComponentNode* node = stack.back();
        stack.pop_back();
        if (node == nullptr || !marks.Mark(node)) {
            continue;
        }
        const bool selected =
            ContainExceptions([&] { SelectNode(graph, node, false); },
                              [](const QString& message) {
                                  Core::LogError(QStringLiteral("Exception occured during "
                                                                "selection of all nodes: '%1'")
                                                     .arg(message));
                              });
        if (!selected) {
            continue;
        }
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
            stack.push_back(child->first);
        }
    }
    if (!syncMode) {
        Q_EMIT ComponentsSelectionChanged();
    }
}

bool ComponentSelector::SelectByList(ComponentGraph* graph, QStringList nodesToSelect,
                                     QList<QString>& notSelectedComponents, bool deselectRoot,
                                     bool skipSelectionOfVisibleRecommendedDependenciesAndParents)
{
    Core::LogInfo(QStringLiteral("Requested selection of component nodes with ids: '%1'.")
                      .arg(nodesToSelect.join(QLatin1Char(','))));
    if (graph == nullptr || graph->root == nullptr || graph->pool == nullptr) {
        Core::LogError(QStringLiteral("Can't select component nodes by list, because graph is broken."));
        return false;
    }
    if (nodesToSelect.isEmpty()) {
        Core::LogWarning(QStringLiteral("List of nodes to select is empty, keep previous selection."));
        return true;
    }
    bool result = false;
    ContainExceptions(
        [&] {
            result = SelectByListUnguarded(graph, nodesToSelect, notSelectedComponents, deselectRoot,
                                           skipSelectionOfVisibleRecommendedDependenciesAndParents);
        },
        [](const QString& message) {
            Core::LogError(
                QStringLiteral("Exception occured during selection of component nodes by list: '%1'")
                    .arg(message));
        });
    return result;
}

bool ComponentSelector::SelectByListUnguarded(ComponentGraph* graph, const QStringList& nodesToSelect,
                                              QList<QString>& notSelectedComponents, bool deselectRoot,
                                              bool skip)
{
    if (deselectRoot) {
        DeselectNode(graph, graph->root, nullptr);
    }
    const QList<DependencyType> topLevelTypes{DependencyType::Required, DependencyType::Recommended,
                                              DependencyType::Optional};
    const Core::VersionRange anyVersion;
    bool allFound = true;
    bool anySelected = false;
    for (const QString& id : nodesToSelect) {
        ComponentNode* node = graph->pool->GetLatest(id, anyVersion);
        if (node == nullptr) {
            notSelectedComponents.append(id);
            Core::LogError(
                QStringLiteral("Failed to find component node with id: '%1' in nodes pool.").arg(id));
            allFound = false;
            continue;
        }
        SelectNode(graph, node, skip);
        anySelected = anySelected || IsSelected(node);
        if (!skip && !IsTopLevelNode(graph, node->GetIndex(), topLevelTypes)) {
            SelectParents(graph, node, {}, true);
        }
        if (InExclusiveGroup(node) && !IsSelected(node)) {
            SelectNode(graph, node, skip);
        }
    }
    if (!allFound) {
        return false;
    }
    if (anySelected && !IsSelected(graph->root)) {
        SelectNode(graph, graph->root, true);
    }
    return true;
}

void ComponentSelector::Deselect(ComponentGraph* graph, Index nodeToDeselect)
{
    const QString objectId = nodeToDeselect.ObjectId();
    Core::LogInfo(QStringLiteral("Requested deselection of component node '%1'.").arg(objectId));
    if (graph == nullptr || graph->pool == nullptr) {
        Core::LogError(
            QStringLiteral("Can't deselect component node '%1', because graph is broken.").arg(objectId));
        return;
    }
    ComponentNode* node = FindNode(graph, nodeToDeselect);
    if (node == nullptr) {
        Core::LogError(QStringLiteral("Failed to find component node '%1' in nodes pool.").arg(objectId));
        return;
    }
    ContainExceptions([&] { DeselectNode(graph, node, nullptr); },
                      [&objectId](const QString& message) {
                          Core::LogError(
                              QStringLiteral("Exception occured during deselection of node '%1': '%2'")
                                  .arg(objectId, message));
                      });
    NoteExplicitSelection();
    Q_EMIT ComponentsSelectionChanged();
}

void ComponentSelector::TryToDeselect(ComponentGraph* graph, Index nodeToDeselect,
                                      QList<Index> parentsToIgnore)
{
    if (graph == nullptr || graph->pool == nullptr) {
        return;
    }
    ContainExceptions(
        [&] {
            DependentParents dependents(parentsToIgnore);
            if (ComponentNode* node = FindNode(graph, nodeToDeselect)) {
                dependents.Collect(node);
            }
            if (!dependents.required.isEmpty() || !dependents.recommendedAndOptional.isEmpty()) {
                Q_EMIT ComponentsDeselectionTried(nodeToDeselect, dependents.required,
                                                  dependents.recommendedAndOptional);
                return;
            }
            Deselect(graph, nodeToDeselect);
        },
        [&nodeToDeselect](const QString& message) {
            Core::LogError(QStringLiteral("Exception occured during try to deselect of node '%1': '%2'")
                               .arg(nodeToDeselect.ObjectId(), message));
        });
}

} // namespace BramoInstaller::InstallClient
