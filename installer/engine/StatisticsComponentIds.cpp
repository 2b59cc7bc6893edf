/*
 * Walks the component graph once and gathers the statistics ids of the nodes that the given mode
 * concerns.
 */
#include "installer/engine/StatisticsComponentIds.h"

#include "installer/graph/GraphWalks.h"

namespace BramoInstaller::InstallClient {

namespace {

bool Concerns(const ComponentNode& node, Core::InstallMode mode)
{
    switch (mode) {
    case Core::InstallMode::Install:
    case Core::InstallMode::Repair:
    case Core::InstallMode::Remove:
    case Core::InstallMode::Download:
        return node.selectionState == ComponentData::Selected;
    case Core::InstallMode::Modify:
        // An installed node counts in Modify even when it is deselected.
        return node.selectionState == ComponentData::Selected || node.IsInstalledToCurrentDir(false);
    case Core::InstallMode::Update:
        return true;
    default:
        return false;
    }
}

} // namespace

QStringList CollectStatisticsComponentIds(ComponentGraph* graph, Core::InstallMode mode)
{
    QStringList ids;
    if (graph == nullptr || graph->root == nullptr) {
        return ids;
    }
    VisitGraph(
        graph, graph->root,
        [&ids, mode](ComponentNode* node) {
            const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
            // The null test has to come first, as the manifest is read later in the condition. Ids
            // are not compared with those already gathered: two nodes whose manifests share an id
            // add it twice.
            if (manifest != nullptr && Concerns(*node, mode) && !manifest->GetStatisticsId().isEmpty()) {
                ids.append(manifest->GetStatisticsId());
            }
        },
        false);
    return ids;
}

} // namespace BramoInstaller::InstallClient
