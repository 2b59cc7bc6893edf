#pragma once

#include "core/installclient/ComponentGraph.h"

namespace BramoInstaller::InstallClient {

/// Builds the dependency edges below the root from the manifests' dependency lists, each dependency
/// resolved to the latest node of the pool that its range accepts. Throws UnsatisfiedDependencyException
/// for a required dependency without a match and CoreException for a manifest that cannot be loaded; a
/// dependency cycle is reported once in the log, its closing edge is kept and the build goes on.
void BuildGraph(ComponentGraph* graph, ComponentNode* root);
/// The edges below one node, over the pool; see BuildGraph. ArgumentException for a null node.
void BuildDependencies(ComponentNode* node, ComponentNodePool* pool);
/// Links the nodes that the root reaches and whose manifests name the same mutually exclusive group: each
/// one's list holds every other one.
void LinkMutuallyExclusiveNodes(ComponentGraph* graph);

} // namespace BramoInstaller::InstallClient
