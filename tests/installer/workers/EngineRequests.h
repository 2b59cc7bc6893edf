#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/Index.h"
#include "core/instances/BaseInstance.h"
#include "core/instances/LocationInstances.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QObject>
#include <QString>

namespace BramoInstaller::TestSupport {

/// The requests the installer engine sends its selection workers, with the engine's signal names, so a
/// test drives a worker on its thread through queued connections exactly as the engine does.
class EngineRequests : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void RequestComponentSelection(InstallClient::ComponentGraph* graph, InstallClient::Index nodeToSelect,
                                   QList<InstallClient::Index> parentsToSelect);
    void RequestAllComponentsSelection(InstallClient::ComponentGraph* graph, bool syncMode);
    void RequestComponentDeselection(InstallClient::ComponentGraph* graph,
                                     InstallClient::Index nodeToDeselect);
    void TryComponentDeselection(InstallClient::ComponentGraph* graph, InstallClient::Index nodeToDeselect,
                                 QList<InstallClient::Index> parentsToIgnore);
    void InitializeDirectorySetter(Core::Utils::LocationInstances* locationInstances,
                                   Core::Utils::BaseInstance* currentInstance);
    void InstallationDirectorySetRequested(InstallClient::ComponentGraph* graph, QString installDirValue);
    void UpdatePreventDowngradeStates(InstallClient::ComponentGraph* graph, Core::InstallMode installMode,
                                      bool silent);
};

} // namespace BramoInstaller::TestSupport
