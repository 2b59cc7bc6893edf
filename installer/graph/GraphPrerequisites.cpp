#include "installer/graph/GraphPrerequisites.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/PreRequisiteProcessor.h"
#include "installer/graph/GraphWalks.h"

namespace BramoInstaller::InstallClient {

namespace {

using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using Results = QHash<QString, PreRequisiteManager::PreRequisiteResult>;

bool TakesPart(const ComponentNode* node, InstallMode mode, PreRequisiteSequence sequence)
{
    const bool installed = node->IsInstalledToCurrentDir(false);
    const bool selected = node->selectionState == ComponentData::Selected;
    const bool installOrModify = mode == InstallMode::Install || mode == InstallMode::Modify;
    if (installOrModify && selected && !installed) {
        return true;
    }
    if ((installOrModify && !selected && installed) || (mode == InstallMode::Remove && installed)) {
        return true;
    }
    if (mode == InstallMode::Repair && installed) {
        return true;
    }
    if (sequence == PreRequisiteSequence::InstallationConditions &&
        (installOrModify || mode == InstallMode::Repair) &&
        (selected || node->disabledState == ComponentData::DisabledByInstallationCondition)) {
        return true;
    }
    return sequence == PreRequisiteSequence::AfterLoading;
}

Results RunFor(ComponentNode* node, const DataModel::UnifiedPackageManifest& manifest, InstallMode mode,
               PreRequisiteSequence sequence, const Results& earlier)
{
    MetaVariables::MetaVariablesManager& environment = *node->metaVariables;
    environment.ResetValues();
    if (sequence == PreRequisiteSequence::InstallationConditions) {
        return PreRequisiteManager::PreRequisiteProcessor::ExecutePreRequisites(
            manifest.GetInstallationCondition(), environment, mode, earlier);
    }
    return PreRequisiteManager::PreRequisiteProcessor::ExecutePreRequisites(
        manifest.GetPreRequisites(), manifest.GetPayloads(), environment, mode, sequence, earlier);
}

} // namespace

Results ExecutePreRequisites(ComponentGraph* graph, ComponentNode* start, InstallMode mode,
                             PreRequisiteSequence sequence)
{
    Results table;
    if (graph == nullptr || start == nullptr) {
        return table;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    try {
        VisitDepthFirst(
            start,
            [&](ComponentNode* node) {
                const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
                if (manifest == nullptr || !node->metaVariables || !TakesPart(node, mode, sequence)) {
                    return;
                }
                const Results results = RunFor(node, *manifest, mode, sequence, table);
                for (auto result = results.cbegin(); result != results.cend(); ++result) {
                    if (!table.contains(result.key())) {
                        table.insert(result.key(), result.value());
                    }
                    table[result.key()].PushBackComponentNode(node);
                }
            },
            false);
    } catch (const Core::CoreException& failure) {
        Core::LogError(QStringLiteral("Exception occured during execution of prerequisites: '%1'")
                           .arg(failure.GetMessage()));
    }
    return table;
}

} // namespace BramoInstaller::InstallClient
