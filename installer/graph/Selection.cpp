#include "installer/graph/Selection.h"

#include "core/log/Log.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/packages/UnifiedObjectsPool.h"

#include <vector>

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

// Whether an entry of the list other than the one for except is a live edge to a selected, enabled node.
bool AnotherLiveEntry(const std::list<ComponentNode::Edge>& entries, const ComponentNode* except)
{
    for (const ComponentNode::Edge& entry : entries) {
        if (entry.first != except && IsLiveEdge(entry)) {
            return true;
        }
    }
    return false;
}

enum class ChildStep
{
    None,
    Select,
    SelectRequired,
};

// Logs what the edge means for the child and answers whether the child is to be selected.
ChildStep DecideChild(ComponentNode* node, ComponentNode* child, const DependencyData& edge, bool skip,
                      bool& failed)
{
    const QString childId = child->GetObjectId();
    const QString nodeId = node->GetObjectId();
    if (edge.ignored) {
        Core::LogInfo(
            QStringLiteral(
                "Selection of child node '%1', by '%2' node skipped, because dependency is ignored.")
                .arg(childId, nodeId));
        return ChildStep::None;
    }
    if (!edge.enabled || !IsEnabled(child)) {
        if (edge.type == DependencyType::Required) {
            Core::LogInfo(
                QStringLiteral("Selection of required child node '%1', by '%2' node skipped, because "
                               "dependency/node is disabled.")
                    .arg(childId, nodeId));
            failed = true;
        } else {
            Core::LogInfo(QStringLiteral("Selection of child node '%1', by '%2' node skipped, because "
                                         "dependency/node is disabled.")
                              .arg(childId, nodeId));
        }
        return ChildStep::None;
    }
    switch (edge.type) {
    case DependencyType::Required:
        Core::LogInfo(
            QStringLiteral("Requested selection of required node '%1', by '%2' node.").arg(childId, nodeId));
        return ChildStep::SelectRequired;
    case DependencyType::Optional:
        if (EdgeShowsChild(edge, child)) {
            Core::LogInfo(QStringLiteral("Optional dependency to '%1' from '%2' is visible, skipping.")
                              .arg(childId, nodeId));
            return ChildStep::None;
        }
        Core::LogInfo(
            QStringLiteral("Requested selection of optional node '%1', by '%2' node.").arg(childId, nodeId));
        return ChildStep::Select;
    case DependencyType::Recommended:
        if (skip && EdgeShowsChild(edge, child)) {
            Core::LogInfo(
                QStringLiteral("Recommended dependency to '%1' from '%2' is visible, and skipped by "
                               "skipSelectionOfVisibleRecommendedDependencies.")
                    .arg(childId, nodeId));
            return ChildStep::None;
        }
        Core::LogInfo(QStringLiteral("Requested selection of recommended node '%1', by '%2' node.")
                          .arg(childId, nodeId));
        return ChildStep::Select;
    }
    return ChildStep::None;
}

// The selection keeps the nodes it is inside of on an explicit stack rather than the call stack, so a chain
// of thousands of required components cannot exhaust it.
class Selector
{
public:
    Selector(bool skip, NodeMarks& marks) : skip(skip), marks(marks) {}

    void Run(ComponentNode* start)
    {
        Enter(start);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.awaitedRequired != nullptr) {
                if (!IsSelected(top.awaitedRequired)) {
                    Core::LogInfo(
                        QStringLiteral("Selection of required child node '%1', by '%2' node failed.")
                            .arg(top.awaitedRequired->GetObjectId(), top.node->GetObjectId()));
                    top.failed = true;
                }
                top.awaitedRequired = nullptr;
            }
            if (top.next == top.node->children.end()) {
                const Frame done = top;
                stack.pop_back();
                Finish(done.node, done.failed);
                continue;
            }
            const ComponentNode::Edge& entry = *top.next++;
            const ChildStep step = DecideChild(top.node, entry.first, *entry.second, skip, top.failed);
            if (step == ChildStep::SelectRequired) {
                top.awaitedRequired = entry.first;
            }
            if (step != ChildStep::None) {
                Enter(entry.first);
            }
        }
    }

private:
    struct Frame
    {
        ComponentNode* node;
        std::list<ComponentNode::Edge>::iterator next;
        bool failed = false;
        ComponentNode* awaitedRequired = nullptr;
    };

    void Enter(ComponentNode* node)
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
        stack.push_back(Frame{node, node->children.begin()});
    }

    static void Finish(ComponentNode* node, bool failed)
    {
        const QString nodeId = node->GetObjectId();
        node->selectionState = failed ? ComponentData::NotSelected : ComponentData::Selected;
        Core::LogInfo(QStringLiteral("Selection of '%1' node completed, selection state is '%2'")
                          .arg(nodeId, failed ? QStringLiteral("Not Selected") : QStringLiteral("Selected")));
        const QList<ComponentNode*> rivals = node->mutuallyExclusiveNodes;
        for (ComponentNode* rival : rivals) {
            Deselect(rival, nullptr);
            Core::LogInfo(
                QStringLiteral(
                    "Deselect '%1' because '%2' is selected from the mutually exclusive group '%3'.")
                    .arg(rival->GetObjectId(), nodeId, node->GetManifest()->GetMutuallyExclusiveGroup()));
        }
    }

    bool skip;
    NodeMarks& marks;
    std::vector<Frame> stack;
};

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

// Deselection on an explicit stack as well: each node entered is set Not Selected first, so it is entered
// once, its children are looked at and then its parents.
class Deselector
{
public:
    explicit Deselector(ComponentGraph* coexistenceGraph)
        : coexistenceGraph(coexistenceGraph),
          suffix(coexistenceGraph != nullptr ? QStringLiteral(", during coexistence processing.") : QString())
    {
    }

    void Run(ComponentNode* start)
    {
        Enter(start);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.end) {
                if (top.inParents) {
                    stack.pop_back();
                } else {
                    top.inParents = true;
                    top.next = top.node->parents.begin();
                    top.end = top.node->parents.end();
                }
                continue;
            }
            ComponentNode* node = top.node;
            const ComponentNode::Edge& entry = *top.next++;
            ComponentNode* next =
                top.inParents ? ParentToDeselect(node, entry) : ChildToDeselect(node, entry);
            if (next != nullptr) {
                Enter(next);
            }
        }
    }

private:
    struct Frame
    {
        ComponentNode* node;
        std::list<ComponentNode::Edge>::iterator next;
        std::list<ComponentNode::Edge>::iterator end;
        bool inParents = false;
    };

    void Enter(ComponentNode* node)
    {
        if (!IsSelected(node) || !IsEnabled(node)) {
            return;
        }
        if (coexistenceGraph != nullptr) {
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
        stack.push_back(Frame{node, node->children.begin(), node->children.end()});
    }

    ComponentNode* ChildToDeselect(ComponentNode* node, const ComponentNode::Edge& entry) const
    {
        if (!IsLiveEdge(entry) || AnotherLiveEntry(entry.first->parents, node)) {
            return nullptr;
        }
        Core::LogInfo(QStringLiteral("Requested deselection of child node '%1', by '%2' node%3.")
                          .arg(entry.first->GetObjectId(), node->GetObjectId(), suffix));
        return entry.first;
    }

    ComponentNode* ParentToDeselect(ComponentNode* node, const ComponentNode::Edge& entry) const
    {
        ComponentNode* parent = entry.first;
        DependencyData& edge = *entry.second;
        if (!IsLiveEdge(entry)) {
            return nullptr;
        }
        if (edge.type == DependencyType::Required) {
            const QString warning = coexistenceGraph != nullptr
                                        ? ResolveInCoexistence(parent, node, edge, coexistenceGraph)
                                        : QString();
            if (!edge.enabled || edge.ignored) {
                return nullptr;
            }
            if (!warning.isEmpty()) {
                Core::LogWarning(warning);
            }
            Core::LogInfo(QStringLiteral("Requested deselection of parent node '%1', by '%2' node%3.")
                              .arg(parent->GetObjectId(), node->GetObjectId(), suffix));
            return parent;
        }
        if (!IsGroupOrProduct(parent) || AnotherLiveEntry(parent->children, node)) {
            return nullptr;
        }
        Core::LogInfo(QStringLiteral("Requested deselection of parent group node '%1', by '%2' node%3.")
                          .arg(parent->GetObjectId(), node->GetObjectId(), suffix));
        return parent;
    }

    ComponentGraph* coexistenceGraph;
    QString suffix;
    std::vector<Frame> stack;
};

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
    Selector(skipSelectionOfVisibleRecommendedDependencies, marks).Run(node);
}

void DeselectNode(ComponentGraph* graph, ComponentNode* node, ComponentGraph* coexistenceGraph)
{
    Deselect(node, coexistenceGraph);
    ResetNodesFlags(graph->pool);
}

void Deselect(ComponentNode* node, ComponentGraph* coexistenceGraph)
{
    Deselector(coexistenceGraph).Run(node);
}

bool IsLiveEdge(const ComponentNode::Edge& entry)
{
    return entry.first != nullptr && entry.second != nullptr && entry.second->enabled &&
           IsEnabled(entry.first) && IsSelected(entry.first);
}

} // namespace BramoInstaller::InstallClient
