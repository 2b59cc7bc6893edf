#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/ManifestEnums.h"

#include <QList>

namespace BramoInstaller::InstallClient {

/// Whether the edge shows its child: visible shows, invisible hides, not set follows the child's manifest.
bool EdgeShowsChild(const DependencyData& edge, ComponentNode* child);
/// Whether some parent edge shows the node; the root, without parents, is not visible.
bool IsNodeVisible(ComponentNode* node);
/// Whether the component is a visible child of the root through an edge of one of the types. Throws
/// InvalidOperationException for a root entry without node or edge.
bool IsTopLevelNode(ComponentGraph* graph, const Index& index, const QList<DataModel::DependencyType>& types);

} // namespace BramoInstaller::InstallClient
