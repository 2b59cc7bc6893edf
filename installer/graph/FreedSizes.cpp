#include "installer/graph/FreedSizes.h"

#include "installer/graph/Selection.h"

#include <QSet>

#include <vector>

namespace BramoInstaller::InstallClient {

namespace {

bool EveryLiveParentIn(const ComponentNode* node, const QSet<const ComponentNode*>& going)
{
    for (const ComponentNode::Edge& parent : node->parents) {
        if (IsLiveEdge(parent) && !going.contains(parent.first)) {
            return false;
        }
    }
    return true;
}

} // namespace

FreedSizes SizesFreedWith(const ComponentNode* node)
{
    FreedSizes freed;
    if (node == nullptr) {
        return freed;
    }
    QSet<const ComponentNode*> going{node};
    std::vector<const ComponentNode*> pending{node};
    // A child is looked at each time one of its parents joins, so the last of them to join takes it along.
    while (!pending.empty()) {
        const ComponentNode* member = pending.back();
        pending.pop_back();
        freed.installationSize += member->installationSizeOwn;
        freed.downloadSize += member->downloadSize;
        for (const ComponentNode::Edge& child : member->children) {
            if (IsLiveEdge(child) && !child.second->ignored && !going.contains(child.first) &&
                child.first->GetLoadedManifest() != nullptr && EveryLiveParentIn(child.first, going)) {
                going.insert(child.first);
                pending.push_back(child.first);
            }
        }
    }
    return freed;
}

} // namespace BramoInstaller::InstallClient
