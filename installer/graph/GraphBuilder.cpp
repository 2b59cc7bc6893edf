#include "installer/graph/GraphBuilder.h"

#include "core/exception/ArgumentException.h"
#include "core/exception/UnsatisfiedDependencyException.h"
#include "core/log/Log.h"
#include "installer/graph/GraphWalks.h"
#include "installer/packages/UnifiedObjectsPool.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace BramoInstaller::InstallClient {

namespace {

DataModel::UnifiedPackageManifest* ManifestForBuild(ComponentNode* node)
{
    try {
        return node->GetManifest();
    } catch (const Core::CoreException& failure) {
        Core::LogUserInterfaceError(failure.GetMessage());
        throw Core::CoreException(failure.GetMessage());
    }
}

// One node whose dependencies are being processed: the walk keeps the nodes in progress on an explicit
// stack, so a long chain cannot exhaust the call stack and a dependency on a node still in progress is
// recognised as a cycle instead of being entered again.
struct Frame
{
    ComponentNode* node;
    QList<DataModel::Dependency> dependencies;
    int next = 0;
};

class Builder
{
public:
    explicit Builder(ComponentNodePool* pool) : pool(pool) {}

    void Run(ComponentNode* start)
    {
        Enter(start);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.dependencies.size()) {
                Leave();
                continue;
            }
            const DataModel::Dependency dependency = top.dependencies.at(top.next++);
            ComponentNode* child = Resolve(top.node, dependency);
            if (child != nullptr) {
                Enter(child);
            }
        }
    }

private:
    void Enter(ComponentNode* node)
    {
        ManifestForBuild(node);
        if (done.IsMarked(node)) {
            Core::LogInfo(QStringLiteral("'%1' already processed.").arg(node->GetObjectId()));
            return;
        }
        if (onPath.IsMarked(node)) {
            ReportCycle(node);
            return;
        }
        onPath.Mark(node);
        node->detached = false;
        Core::LogInfo(QStringLiteral("Processing dependencies of '%1'.").arg(node->GetObjectId()));
        stack.push_back(Frame{node, node->GetManifest()->GetDependencies()});
    }

    void Leave()
    {
        ComponentNode* node = stack.back().node;
        stack.pop_back();
        onPath.Unmark(node);
        done.Mark(node);
        Core::LogInfo(QStringLiteral("Processing dependencies of '%1' - done.").arg(node->GetObjectId()));
    }

    ComponentNode* Resolve(ComponentNode* node, const DataModel::Dependency& dependency)
    {
        const QString range = dependency.GetVersion().ToString();
        Core::LogInfo(QStringLiteral("Dependency. Id: '%1', version '%2'.").arg(dependency.GetId(), range));
        ComponentNode* child = pool->GetLatest(dependency.GetId(), dependency.GetVersion());
        if (child == nullptr) {
            if (dependency.GetType() == DataModel::DependencyType::Required) {
                throw Core::UnsatisfiedDependencyException(
                    QStringLiteral(
                        "Unsatisfied dependency: '%1' version '%2' is required for '%3', but is not "
                        "found!")
                        .arg(dependency.GetId(), range, node->GetObjectId()));
            }
            Core::LogWarning(
                QStringLiteral(
                    "Warning! Unsatisfied recommended or optional dependency: '%1' version '%2' for "
                    "'%3'")
                    .arg(dependency.GetId(), range, node->GetObjectId()));
            return nullptr;
        }
        ManifestForBuild(child);
        Core::LogInfo(QStringLiteral("Found '%1'").arg(child->GetObjectId()));
        auto edge = std::make_shared<DependencyData>();
        edge->type = dependency.GetType();
        edge->range = dependency.GetVersion();
        edge->visibility = dependency.GetVisible();
        node->children.emplace_back(child, edge);
        child->parents.emplace_back(node, edge);
        return child;
    }

    void ReportCycle(ComponentNode* node)
    {
        QStringList path;
        bool inCycle = false;
        for (const Frame& frame : stack) {
            inCycle = inCycle || frame.node == node;
            if (inCycle) {
                path.append(QStringLiteral("'%1'").arg(frame.node->GetObjectId()));
            }
        }
        path.append(QStringLiteral("'%1'").arg(node->GetObjectId()));
        Core::LogWarning(
            QStringLiteral("Dependency cycle: %1. The dependencies of '%2' are not followed again.")
                .arg(path.join(QStringLiteral(" -> ")), node->GetObjectId()));
    }

    ComponentNodePool* pool;
    std::vector<Frame> stack;
    NodeMarks onPath;
    NodeMarks done;
};

} // namespace

void BuildGraph(ComponentGraph* graph, ComponentNode* root)
{
    BuildDependencies(root, graph->pool);
    ResetNodesFlags(graph->pool);
}

void BuildDependencies(ComponentNode* node, ComponentNodePool* pool)
{
    if (node == nullptr) {
        throw Core::ArgumentException(QStringLiteral("Null argument passed to build deps."));
    }
    Builder(pool).Run(node);
}

void LinkMutuallyExclusiveNodes(ComponentGraph* graph)
{
    QHash<QString, QList<ComponentNode*>> groups;
    QStringList order;
    VisitDepthFirst(
        graph->root,
        [&](ComponentNode* node) {
            const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
            const QString group = manifest != nullptr ? manifest->GetMutuallyExclusiveGroup() : QString();
            if (!group.isEmpty() && !node->detached) {
                if (!groups.contains(group)) {
                    order.append(group);
                }
                groups[group].append(node);
            }
        },
        true);
    for (const QString& group : order) {
        const QList<ComponentNode*>& members = groups.value(group);
        for (ComponentNode* member : members) {
            member->mutuallyExclusiveNodes.clear();
            for (ComponentNode* other : members) {
                if (other != member) {
                    member->mutuallyExclusiveNodes.append(other);
                }
            }
        }
    }
}

} // namespace BramoInstaller::InstallClient
