#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/types/CoreEnums.h"

#include <QStringList>

namespace BramoInstaller::InstallClient {

/// The statistics ids of the components a run of the mode concerns, children before their parents and
/// the root last, each node once: in install, repair, remove and download the selected ones, in modify the
/// selected and the installed ones, in update every one, in any other mode none. Nodes whose manifest is
/// not loaded are left out, and so are empty ids. Leaves the graph's node flags reset. Empty without a
/// graph or root.
QStringList CollectStatisticsComponentIds(ComponentGraph* graph, Core::InstallMode mode);

} // namespace BramoInstaller::InstallClient
