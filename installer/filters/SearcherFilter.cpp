/*
 * Walks the graph from its root and hands each visited node to Prepare, which stores two display
 * variables in the node's own manager and then passes that manager on to InitializeSearchers. A
 * node lacking a manager or a manifest is skipped and the walk goes on.
 */
#include "installer/filters/SearcherFilter.h"

#include "core/manifest/LocalizedResource.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/filters/Searchers.h"
#include "installer/graph/GraphWalks.h"

namespace BramoInstaller::InstallClient {

SearcherFilter::SearcherFilter(ComponentGraph* graph, PackageManagerCommon::DB::CacheDatabase* database)
    : BaseFilter(graph), database(database)
{
    name = QStringLiteral("SearcherFilter");
}

void SearcherFilter::Execute()
{
    if (graph == nullptr || graph->root == nullptr) {
        return;
    }
    VisitGraph(
        graph, graph->root, [this](ComponentNode* node) { Prepare(node); }, false);
}

void SearcherFilter::Prepare(ComponentNode* node)
{
    if (node == nullptr || !node->metaVariables) {
        return;
    }
    DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
    if (manifest == nullptr) {
        return;
    }
    const DataModel::LocalizedResource resource = manifest->GetDisplay().GetCurrentLocalizedResource();
    QString displayName = resource.GetTitle();
    // Title and version fall back separately: a resource with a version but no title gives the
    // manifest id beside the resource's own version.
    if (displayName.isEmpty()) {
        displayName = manifest->GetId();
    }
    node->metaVariables->SetValue(QStringLiteral("DisplayName"), displayName);
    QString displayVersion = resource.GetVersion();
    if (displayVersion.isEmpty()) {
        displayVersion = manifest->GetVersion().ToString();
    }
    node->metaVariables->SetValue(QStringLiteral("DisplayVersion"), displayVersion);
    // The manager goes as a plain pointer, so the node keeps ownership.
    InitializeSearchers(node->metaVariables.get(), manifest->GetSearchers(), manifest->GetPayloads(),
                        database, graph);
}

} // namespace BramoInstaller::InstallClient
