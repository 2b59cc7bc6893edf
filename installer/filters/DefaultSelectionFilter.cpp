/*
 * Selects the root through SelectNode and then dumps the graph, so the dumped state already
 * includes the selection; without a graph or a root nothing is done.
 */
#include "installer/filters/DefaultSelectionFilter.h"

#include "installer/graph/GraphDumps.h"
#include "installer/graph/Selection.h"

namespace BramoInstaller::InstallClient {

DefaultSelectionFilter::DefaultSelectionFilter(ComponentGraph* graph) : BaseFilter(graph)
{
    name = QStringLiteral("DefaultSelectionFilter");
}

void DefaultSelectionFilter::Execute()
{
    if (graph == nullptr || graph->root == nullptr) {
        return;
    }
    SelectNode(graph, graph->root, false);
    DumpGraphState(graph, false);
}

} // namespace BramoInstaller::InstallClient
