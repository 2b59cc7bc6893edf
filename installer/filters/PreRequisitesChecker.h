#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/instances/LocationInstances.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/PreRequisites.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/ExecutedPrerequisites.h"
#include "core/types/CoreEnums.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>

namespace BramoInstaller::InstallClient {

/// Runs the prerequisites that depend on the user's choices: after the components are chosen, and just
/// before the installation, when the target directories are checked for room, rights and emptiness too.
/// The engine runs it on its worker thread. Each check is guarded on its own, a failed check adds no
/// results, and PreRequisitesCheckFinished answers every request, so the engine always leaves its busy
/// state.
class PreRequisitesChecker : public QObject
{
    Q_OBJECT

public:
    explicit PreRequisitesChecker(QObject* parent = nullptr);

Q_SIGNALS:
    void PreRequisitesCheckFinished(PreRequisiteManager::ExecutedPrerequisites prerequisitesResults,
                                    DataModel::PreRequisiteSequence preRequisiteSequence);

public Q_SLOTS:
    void PreRequisitesCheckAfterComponentSelection(MetaVariables::MetaVariablesManager* metaVariablesManager,
                                                   ComponentGraph* componentGraph,
                                                   Core::InstallMode installMode,
                                                   DataModel::PreRequisites commonPreRequisites);
    /// directorySizes: bytes the run writes below each target directory. locationInstances is not owned.
    void PreRequisitesCheckBeforeInstall(MetaVariables::MetaVariablesManager* metaVariablesManager,
                                         ComponentGraph* componentGraph, Core::InstallMode installMode,
                                         QHash<QString, int64_t> directorySizes,
                                         DataModel::PreRequisites commonPreRequisites,
                                         Core::Utils::LocationInstances* locationInstances);
};

} // namespace BramoInstaller::InstallClient
