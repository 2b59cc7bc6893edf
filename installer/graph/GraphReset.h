#pragma once

#include "core/installclient/ComponentGraph.h"

namespace BramoInstaller::InstallClient {

/// Returns every node of the graph's pool to its state right after loading, as the start of a filter
/// chain: enabled, not selected, not installed, no directory of its own, every edge enabled and not ignored;
/// the graph's sizes to 0. Edges, groups, coexistence records, version maps and per-node sizes stay.
void ResetGraphState(ComponentGraph* graph);

} // namespace BramoInstaller::InstallClient
