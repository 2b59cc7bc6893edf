/*
 * Evaluates prerequisites over a component graph and turns critical failures into deselected,
 * disabled nodes. Execute gathers results by id in one hash, first from the components and,
 * outside the condition pass, from the product-wide checks, and DisableFailed then acts on that
 * hash. In the condition pass a list of the nodes disabled earlier travels along: Execute fills
 * it, DisableFailed takes out those that failed again, and GiveBack enables and reselects what
 * remains. GiveBack has to come last, or it would enable nodes whose check has just failed again.
 */
#include "installer/filters/PreRequisitesFilter.h"

#include "core/console/ConsoleWriter.h"
#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/PreRequisiteDisabledByDowngrade.h"
#include "core/prerequisites/PreRequisiteProcessor.h"
#include "core/prerequisites/PreRequisiteRequireNoInstanceMsi.h"
#include "installer/graph/GraphDumps.h"
#include "installer/graph/GraphPrerequisites.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/Selection.h"

namespace BramoInstaller::InstallClient {

namespace {

using DataModel::PreRequisiteSequence;
using PreRequisiteManager::PreRequisiteResult;

bool IsEnabled(const ComponentNode* node)
{
    return node->disabledState == ComponentData::Enabled;
}

bool IsSelected(const ComponentNode* node)
{
    return node->selectionState == ComponentData::Selected;
}

// The product's own version or a newer installed one, whichever is greatest.
Core::Version GreatestVersion(ComponentNode* root)
{
    // Starts from the product's own version, so the result is valid with nothing installed. With
    // 2.0 as its own version and 1.5 and 3.1 installed, 1.5 is passed over and 3.1 is returned.
    Core::Version greatest = root->GetIndex().version;
    for (const Core::Version& version : root->GetInstalledVersions()) {
        if (greatest < version) {
            greatest = version;
        }
    }
    return greatest;
}

// A condition that could not be evaluated (an error, the time limit) has a result with the reason and no
// title; one that is false has neither.
bool NotEvaluated(const PreRequisiteResult& result)
{
    return result.GetPreRequisiteTitle().isEmpty() && !result.GetPreRequisiteDescription().isEmpty();
}

} // namespace

PreRequisitesFilter::PreRequisitesFilter(ComponentGraph* graph,
                                         MetaVariables::MetaVariablesManager* metaVariablesManager,
                                         Core::InstallMode installMode, int preRequisiteSequence,
                                         const DataModel::PreRequisites& commonPreRequisites,
                                         QHash<QString, PreRequisiteResult>* resultsOut)
    : BaseFilter(graph), installMode(installMode), preRequisiteSequence(preRequisiteSequence),
      resultsOut(resultsOut), commonPreRequisites(commonPreRequisites),
      metaVariablesManager(metaVariablesManager)
{
    // One class serves two kinds of pass, and the name tells them apart.
    name = preRequisiteSequence == InstallationConditions ? QStringLiteral("InstallConditionFilter")
                                                          : QStringLiteral("PreRequisitesFilter");
}

PreRequisitesFilter::~PreRequisitesFilter() = default;

void PreRequisitesFilter::Execute()
{
    // Without a graph, a root or an environment the run does nothing, and the caller's hash stays
    // as it was.
    if (graph == nullptr || graph->root == nullptr || metaVariablesManager == nullptr) {
        return;
    }
    const bool conditionPass = preRequisiteSequence == InstallationConditions;
    // The components an earlier condition pass disabled, in walk order.
    QList<ComponentNode*> earlierDisabled;
    // The list has to be taken before any check runs, because DisableFailed puts newly failing
    // nodes into the same disabled state and the two groups could not be told apart afterwards.
    if (conditionPass) {
        VisitGraph(
            graph, graph->root,
            [&](ComponentNode* node) {
                if (node->disabledState == ComponentData::DisabledByInstallationCondition) {
                    earlierDisabled.append(node);
                }
            },
            false);
    }
    RunForComponents();
    if (!conditionPass) {
        // A CoreException here costs only the product-wide results not merged yet: the component
        // results still reach DisableFailed. RunForComponents stands outside the try, so its
        // exceptions leave Execute.
        try {
            RunProductWide();
        } catch (const Core::CoreException& failure) {
            Core::LogError(QStringLiteral("Exception occured during execution of common prerequisites: '%1'")
                               .arg(failure.GetMessage()));
        }
    }
    // Runs after both sources are merged, because the product-wide step can still attach the root
    // to a result that a component produced.
    DisableFailed(earlierDisabled);
    if (resultsOut != nullptr && resultsOut != &results) {
        *resultsOut = results;
    }
    if (!earlierDisabled.isEmpty()) {
        GiveBack(earlierDisabled);
    }
    DumpGraphState(graph, false);
}

void PreRequisitesFilter::RunForComponents()
{
    ComponentNode* root = graph->root;
    const auto sequence = static_cast<PreRequisiteSequence>(preRequisiteSequence);
    if (root->disabledState != ComponentData::DisabledByDowngrade) {
        // The assignment replaces the results of an earlier run, so RunProductWide must come after
        // it to add to them.
        results = ExecutePreRequisites(graph, root, installMode, sequence);
        return;
    }
    // The whole product is blocked by downgrade prevention: its components' checks would only add noise.
    const DataModel::UnifiedPackageManifest* manifest = root->GetManifest();
    PreRequisiteManager::PreRequisiteDisabledByDowngrade blocked(
        commonPreRequisites.GetMessagesMap(), manifest->GetDisplay().GetCurrentLocalizedResource().GetTitle(),
        GreatestVersion(root));
    results = blocked.Execute(*metaVariablesManager, installMode, sequence, {});
    // DisableFailed finds the nodes to act on only through the result, so the root is attached
    // here by hand.
    for (PreRequisiteResult& result : results) {
        result.PushBackComponentNode(root);
    }
}

void PreRequisitesFilter::RunProductWide()
{
    ComponentNode* root = graph->root;
    const auto sequence = static_cast<PreRequisiteSequence>(preRequisiteSequence);
    // Set before the checks below, which are all handed this same manager.
    if (root->metaVariables) {
        // The product-wide checks see the product's installation directory.
        metaVariablesManager->SetValue(QStringLiteral("InstallDir"),
                                       root->metaVariables->GetValue(QStringLiteral("InstallDir"), false));
    }
    PreRequisiteManager::PreRequisiteRequireNoInstanceMsi noInstanceMsi(commonPreRequisites.GetMessagesMap(),
                                                                        graph);
    const auto msiResults = noInstanceMsi.Execute(*metaVariablesManager, installMode, sequence, {});
    for (auto result = msiResults.cbegin(); result != msiResults.cend(); ++result) {
        // The first result for an id wins, so a component's own outcome is not replaced by a
        // product-wide one.
        if (!results.contains(result.key())) {
            results.insert(result.key(), result.value());
        }
    }
    const DataModel::UnifiedPackageManifest* manifest = root->GetManifest();
    const auto productResults = PreRequisiteManager::PreRequisiteProcessor::ExecutePreRequisites(
        commonPreRequisites, manifest->GetPayloads(), *metaVariablesManager, installMode, sequence, results);
    for (auto result = productResults.cbegin(); result != productResults.cend(); ++result) {
        if (!results.contains(result.key())) {
            results.insert(result.key(), result.value());
        }
        // The root is attached even when the id was there already. If a component and the product
        // share a prerequisite id, the component's result is kept and lists both nodes, so a
        // critical failure disables the component and the product.
        results[result.key()].PushBackComponentNode(root);
    }
}

void PreRequisitesFilter::DisableFailed(QList<ComponentNode*>& earlierDisabled)
{
    // The state records which kind of pass disabled the node. Only nodes in the
    // installation-condition state are collected by a later condition pass and can be given back
    // by it.
    const int state = preRequisiteSequence == InstallationConditions
                          ? ComponentData::DisabledByInstallationCondition
                          : ComponentData::DisabledByPrerequisite;
    for (const PreRequisiteResult& result : std::as_const(results)) {
        // Results of other types stay in the hash for the caller but disable nothing.
        if (result.GetType() != DataModel::PreRequisiteType::Critical) {
            continue;
        }
        for (ComponentNode* node : result.GetComponentNodes()) {
            if (node == nullptr) {
                continue;
            }
            // Also reached when two critical results name the same node: the first one disables it
            // and its title and description stay. QHash has no fixed order, so which of the two
            // comes first is not defined.
            if (!IsEnabled(node)) {
                // Failed again: it stays disabled as it is.
                earlierDisabled.removeOne(node);
                continue;
            }
            // The try is inside the loop so that a node that fails to deselect does not keep the
            // remaining nodes from being disabled.
            try {
                DeselectNode(graph, node, nullptr);
                node->SetDisabled(state, result.GetPreRequisiteTitle(), result.GetPreRequisiteDescription());
                if (state == ComponentData::DisabledByInstallationCondition && NotEvaluated(result) &&
                    metaVariablesManager->GetValue(Core::Constants::ConsoleMode, false).toBool()) {
                    // The run goes on without the component and may well succeed: the console says what it
                    // left out and why, not only the log.
                    Core::Utils::PrintToConsole(
                        QStringLiteral(
                            "The component %1 is left out: its installation condition could not be "
                            "evaluated: %2")
                            .arg(node->GetObjectId(), result.GetPreRequisiteDescription()),
                        true);
                }
            } catch (const Core::CoreException& failure) {
                Core::LogError(
                    QStringLiteral("Exception occured during deselect of node by install condition: '%1'")
                        .arg(failure.GetMessage()));
            }
        }
    }
}

void PreRequisitesFilter::GiveBack(QList<ComponentNode*>& earlierDisabled)
{
    // All nodes are enabled before the walk below, because the walk accepts only enabled parents
    // and a parent may itself be in this list. A node without a loaded manifest stays disabled.
    for (ComponentNode* node : std::as_const(earlierDisabled)) {
        if (node->GetLoadedManifest() == nullptr) {
            continue;
        }
        Core::LogInfo(
            QStringLiteral("Component '%1' is not blocked by InstallCondition anymore, enable it back.")
                .arg(node->GetObjectId()));
        node->SetDisabled(ComponentData::Enabled, QString(), QString());
    }
    // Each node is stepped once: a node reached again is out of the list already and so is all below it,
    // so walking it again could change nothing.
    const auto reselect = [&](ComponentNode* node) {
        // Removing the node is both the membership test and the mark that it has been handled.
        // Nodes that were not disabled earlier fall out here, so their selection is not touched.
        if (!earlierDisabled.removeOne(node)) {
            return;
        }
        for (const ComponentNode::Edge& entry : node->parents) {
            ComponentNode* parent = entry.first;
            if (parent != nullptr && IsEnabled(parent) && IsSelected(parent)) {
                Core::LogInfo(QStringLiteral("Component '%1' previously disabled by InstallCondition, has "
                                             "selected parent, try to select it.")
                                  .arg(node->GetObjectId()));
                SelectNode(graph, node, false);
                // One selected parent is enough; going on would select the node again.
                break;
            }
        }
    };
    try {
        // The edge test below covers only children, so the root's manifest is checked separately.
        if (graph->root->GetLoadedManifest() != nullptr) {
            VisitDepthFirstAlong(
                graph->root, reselect,
                [](const ComponentNode::Edge& entry) { return entry.first->GetLoadedManifest() != nullptr; },
                true);
        }
    } catch (const Core::CoreException& failure) {
        // A failure ends the walk: nodes not reached yet stay enabled but are not reselected.
        Core::LogError(
            QStringLiteral("Exception occured during execution of selectPreviouslyDisabledByInstallCondition "
                           "lambda: '%1'")
                .arg(failure.GetMessage()));
    }
}

} // namespace BramoInstaller::InstallClient
