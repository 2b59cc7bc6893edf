#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/Index.h"
#include "core/instances/BaseInstance.h"
#include "core/instances/LocationInstances.h"
#include "core/manifest/PreRequisites.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/types/CoreEnums.h"
#include "installer/packages/Package.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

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
    void PreRequisitesCheckAfterComponentSelection(MetaVariables::MetaVariablesManager* metaVariablesManager,
                                                   InstallClient::ComponentGraph* componentGraph,
                                                   Core::InstallMode installMode,
                                                   DataModel::PreRequisites commonPreRequisites);
    void PreRequisitesCheckBeforeInstall(MetaVariables::MetaVariablesManager* metaVariablesManager,
                                         InstallClient::ComponentGraph* componentGraph,
                                         Core::InstallMode installMode,
                                         QHash<QString, int64_t> directorySizes,
                                         DataModel::PreRequisites commonPreRequisites,
                                         Core::Utils::LocationInstances* locationInstances);
    void SetIDEIntegrationAfterComponentSelection(InstallClient::ComponentGraph* graph,
                                                  Core::InstallMode installMode,
                                                  InstallClient::Package* package);
};

} // namespace BramoInstaller::TestSupport
