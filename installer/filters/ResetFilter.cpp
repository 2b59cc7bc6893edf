/*
 * Resets the graph's state and only then dumps it, so the log shows the cleared graph; without a
 * graph or a root it does neither.
 */
#include "installer/filters/ResetFilter.h"

#include "installer/graph/GraphDumps.h"
#include "installer/graph/GraphReset.h"

namespace BramoInstaller::InstallClient {

ResetFilter::ResetFilter(ComponentGraph* graph) : BaseFilter(graph)
{
    name = QStringLiteral("ResetFilter");
}

void ResetFilter::Execute()
{
    if (graph == nullptr || graph->root == nullptr) {
        return;
    }
    ResetGraphState(graph);
    DumpGraphState(graph, false);
}

} // namespace BramoInstaller::InstallClient
