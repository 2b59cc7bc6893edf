#include "installer/graph/FreedSizes.h"

#include <QSet>

#include <vector>

namespace BramoInstaller::InstallClient {

namespace {

bool IsSelectedAndEnabled(const ComponentNode* node)
{
    return node != nullptr && node->selectionState == ComponentData::Selected &&
           node->disabledState == ComponentData::Enabled;
}

// An entry along which a deselection travels, as the selection's own deselection judges it.
bool IsLive(const ComponentNode::Edge& entry)
{
    return entry.second && entry.second->enabled && IsSelectedAndEnabled(entry.first);
}

bool EveryLiveParentIn(const ComponentNode* node, const QSet<const ComponentNode*>& going)
{
    for (const ComponentNode::Edge& parent : node->parents) {
        if (IsLive(parent) && !going.contains(parent.first)) {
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
            if (IsLive(child) && !child.second->ignored && !going.contains(child.first) &&
                child.first->GetLoadedManifest() != nullptr && EveryLiveParentIn(child.first, going)) {
                going.insert(child.first);
                pending.push_back(child.first);
            }
        }
    }
    return freed;
}

} // namespace BramoInstaller::InstallClient
