#pragma once

// The prerequisite results point at nodes of the installer engine's component graph without looking into
// them; the graph itself belongs to the installer engine, which owns every node.
namespace BramoInstaller::InstallClient {

class ComponentData;
template <typename Data> class GraphNode;

} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::PreRequisiteManager {

/// One component of a product's graph; never owned by the code here.
using ComponentNode = InstallClient::GraphNode<InstallClient::ComponentData>;

} // namespace BramoInstaller::PreRequisiteManager
