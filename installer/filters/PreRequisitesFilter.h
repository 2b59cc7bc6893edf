#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/PreRequisites.h"
#include "core/prerequisites/ExecutedPrerequisites.h"
#include "core/types/CoreEnums.h"
#include "installer/filters/BaseFilter.h"

#include <QHash>
#include <QList>
#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::InstallClient {

/// Runs one prerequisite sequence over a product graph: the selected components' own prerequisites and the
/// product-wide ones, and disables the components whose prerequisites fail critically. Built for the
/// installation-condition pass (sequence 3) it evaluates the components' installation conditions instead,
/// and gives back the components an earlier pass disabled and that pass now, reselecting them under a
/// selected parent.
class PreRequisitesFilter : public BaseFilter
{
public:
    static constexpr int InstallationConditions = 3;

    /// The environment and the results hash are not owned; resultsOut may be null.
    PreRequisitesFilter(ComponentGraph* graph, MetaVariables::MetaVariablesManager* metaVariablesManager,
                        Core::InstallMode installMode, int preRequisiteSequence,
                        const DataModel::PreRequisites& commonPreRequisites,
                        QHash<QString, PreRequisiteManager::PreRequisiteResult>* resultsOut);
    ~PreRequisitesFilter() override;

    void Execute() override;

    /// The results of the last run by prerequisite id.
    const PreRequisiteManager::ExecutedPrerequisites& GetResults() const { return results; }

private:
    void RunForComponents();
    void RunProductWide();
    void DisableFailed(QList<ComponentNode*>& earlierDisabled);
    void GiveBack(QList<ComponentNode*>& earlierDisabled);

    Core::InstallMode installMode;
    int preRequisiteSequence;
    PreRequisiteManager::ExecutedPrerequisites results;
    QHash<QString, PreRequisiteManager::PreRequisiteResult>* resultsOut;
    DataModel::PreRequisites commonPreRequisites;
    MetaVariables::MetaVariablesManager* metaVariablesManager;
};

} // namespace BramoInstaller::InstallClient
