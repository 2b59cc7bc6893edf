#pragma once

#include "core/installclient/ComponentGraph.h"

#include <QtGlobal>

namespace BramoInstaller::InstallClient {

/// What deselecting a component takes off the graph's installation and download totals, in bytes.
struct FreedSizes
{
    qint64 installationSize = 0;
    qint64 downloadSize = 0;
};

/// The own sizes (as the size filter last set them) of the node and of the selected nodes below it that a
/// deselection of the node deselects as well: those whose every selected parent goes with it. A child that
/// another selected component still needs stays, and so does its size in the totals.
FreedSizes SizesFreedWith(const ComponentNode* node);

} // namespace BramoInstaller::InstallClient
