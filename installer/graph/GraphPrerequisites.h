#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/ManifestEnums.h"
#include "core/prerequisites/PreRequisiteResult.h"
#include "core/types/CoreEnums.h"

#include <QHash>
#include <QString>

namespace BramoInstaller::InstallClient {

/// Runs the prerequisites (or, for the installation-conditions pass, the installation conditions) of the
/// components below start that the run touches, children before their parents, and merges the results by
/// prerequisite id: the first result of an id stays and every node that failed it is added to it. A
/// CoreException ends the walk with an error line; what was gathered until then is returned.
QHash<QString, PreRequisiteManager::PreRequisiteResult>
ExecutePreRequisites(ComponentGraph* graph, ComponentNode* start, Core::InstallMode mode,
                     DataModel::PreRequisiteSequence sequence);

} // namespace BramoInstaller::InstallClient
