#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/ManifestEnums.h"
#include "installer/packages/IDEIntegrationData.h"

#include <QList>

namespace BramoInstaller::InstallClient {

/// Which kinds of Eclipse integration the product's components offer at all.
struct EclipseIntegrationCapabilities
{
    bool embeddedEclipse = false;
    bool embeddedTarget = false;
    bool customTarget = false;
};

/// What the components to be installed need of the requested IDE kinds: the selected components and the
/// hidden ones that a selected parent brings along. found receives the kinds some component needs.
IDEIntegrationData GetIDEIntegrationData(ComponentGraph* graph, const QList<DataModel::IDEType>& requested,
                                         QList<DataModel::IDEType>& found);
/// The requested kinds that any component of the graph needs, selected or not, in the order they are
/// found; Build Tools count only in a version whose C++ tools are installed.
QList<DataModel::IDEType> SearchIDEsToIntegrate(ComponentGraph* graph,
                                                const QList<DataModel::IDEType>& requested);
EclipseIntegrationCapabilities GetEclipseIntegrationCapabilities(ComponentGraph* graph);

} // namespace BramoInstaller::InstallClient
