#pragma once

#include "core/installclient/ComponentGraph.h"

namespace BramoInstaller::InstallClient::Operations {

/// The node's manifest, loaded on first use; null for a null node or a manifest that cannot be loaded
/// (the reason goes to the log).
DataModel::UnifiedPackageManifest* NodeManifest(ComponentNode* node);

} // namespace BramoInstaller::InstallClient::Operations
