#include "installer/graph/GraphReset.h"

#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/GraphWalks.h"

namespace BramoInstaller::InstallClient {

void ResetGraphState(ComponentGraph* graph)
{
    if (graph == nullptr || graph->root == nullptr || graph->pool == nullptr) {
        return;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    ForEach(graph->pool, [](ComponentNode* node) {
        node->SetDisabled(ComponentData::Enabled, QString(), QString());
        node->selectionState = ComponentData::NotSelected;
        node->otherInstallDirs.clear();
        node->installState = ComponentData::NotInstalled;
        node->installDirLocked = false;
        if (node->metaVariables) {
            node->metaVariables->UnsetValue(QStringLiteral("InstallDir"));
            node->metaVariables->UnsetValue(QStringLiteral("ProductLockDirectory"));
        }
        for (ComponentNode::Edge& edge : node->children) {
            edge.second->enabled = true;
            edge.second->ignored = false;
        }
    });
    graph->downloadSize = 0;
    graph->installationSize = 0;
}

} // namespace BramoInstaller::InstallClient
