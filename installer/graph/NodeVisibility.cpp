#include "installer/graph/NodeVisibility.h"

#include "core/exception/InvalidOperationException.h"

namespace BramoInstaller::InstallClient {

bool EdgeShowsChild(const DependencyData& edge, ComponentNode* child)
{
    switch (edge.visibility) {
    case DataModel::Visibility::Visible:
        return true;
    case DataModel::Visibility::Invisible:
        return false;
    case DataModel::Visibility::NotSet:
        break;
    }
    return child != nullptr && child->GetManifest()->IsVisible();
}

bool IsNodeVisible(ComponentNode* node)
{
    if (node == nullptr || node->GetLoadedManifest() == nullptr) {
        return false;
    }
    for (const ComponentNode::Edge& parent : node->parents) {
        if (parent.second && EdgeShowsChild(*parent.second, node)) {
            return true;
        }
    }
    return false;
}

bool IsTopLevelNode(ComponentGraph* graph, const Index& index, const QList<DataModel::DependencyType>& types)
{
    if (graph == nullptr || graph->root == nullptr) {
        return false;
    }
    for (const ComponentNode::Edge& child : graph->root->children) {
        if (child.first == nullptr) {
            throw Core::InvalidOperationException(QStringLiteral("Null node in product's graph."));
        }
        if (!child.second) {
            throw Core::InvalidOperationException(QStringLiteral("Null dependency in product's graph."));
        }
        if (child.first->GetIndex() == index && types.contains(child.second->type) &&
            IsNodeVisible(child.first)) {
            return true;
        }
    }
    return false;
}

} // namespace BramoInstaller::InstallClient
