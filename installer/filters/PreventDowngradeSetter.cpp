/*
 * Brings the downgrade blocks of a graph up to date with the folders its nodes are now going to.
 * Update walks the graph once, and Step compares each node's current folder with the installed
 * versions and stored rules: a blocked node that is free again is enabled on the spot, while one
 * that must be blocked is only noted in a map. The noted nodes are blocked after the walk.
 */
#include "installer/filters/PreventDowngradeSetter.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/PathValidation.h"
#include "installer/filters/ContainExceptions.h"
#include "installer/filters/PreventDowngrade.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/NodeVisibility.h"
#include "installer/graph/Selection.h"

namespace BramoInstaller::InstallClient {

namespace {

QString InstallDirOf(ComponentNode* node)
{
    const QString value = node->metaVariables
                              ? node->metaVariables->GetValue(QStringLiteral("InstallDir"), true).toString()
                              : QString();
    // Brought into one path form because the rules compare folders as plain text.
    return Core::Utils::GetAbsoluteNativePath(value);
}

// Whether the folder the node is going to holds a newer version of it, or one of the node's downgrade rules
// covers it there.
bool RuleApplies(ComponentNode* node, const QString& directory)
{
    if (NewerVersionInstalled(node, directory)) {
        return true;
    }
    const Index index = node->GetIndex();
    for (const VersionedRecord& record : node->coexistenceRecords) {
        if (DowngradeRuleApplies(record, index, directory)) {
            return true;
        }
    }
    return false;
}

void Enable(ComponentGraph* graph, ComponentNode* node, bool existing)
{
    // The node is enabled and each edge switched on again before SelectNode is called for that
    // edge's parent.
    node->SetDisabled(ComponentData::Enabled, QString(), QString());
    for (const ComponentNode::Edge& entry : node->parents) {
        ComponentNode* parent = entry.first;
        DependencyData& edge = *entry.second;
        Core::LogDebug(
            QStringLiteral("Enable dependency of node '%1', to node '%2', previously disabled due to "
                           "prevent downgrade.")
                .arg(parent->GetObjectId(), node->GetObjectId()));
        edge.enabled = true;
        edge.ignored = false;
        // The edge is already restored at this point; only the reselection is skipped. This also
        // ends the attempts once an earlier parent has brought the node back.
        if (node->selectionState == ComponentData::Selected) {
            continue;
        }
        // What the user could not have chosen for himself comes back with its selected parent.
        if (parent->selectionState == ComponentData::Selected &&
            (!EdgeShowsChild(edge, node) || edge.type == DataModel::DependencyType::Required)) {
            SelectNode(graph, node, existing);
        }
    }
}

} // namespace

PreventDowngradeSetter::PreventDowngradeSetter(QObject* parent) : QObject(parent) {}

void PreventDowngradeSetter::UpdatePreventDowngradeStates(ComponentGraph* graph,
                                                          Core::InstallMode installMode, bool silent)
{
    if (silent) {
        Update(graph, installMode);
        return;
    }
    ContainExceptions(
        [&] { Update(graph, installMode); },
        [](const QString& message) {
            Core::LogError(QStringLiteral("Exception occured during update of prevent downgrade states: '%1'")
                               .arg(message));
        });
    // Sent outside the guarded call, so it also follows a failed update or a null graph.
    Q_EMIT UpdatePreventDowngradeStatesFinished();
}

void PreventDowngradeSetter::Update(ComponentGraph* graph, Core::InstallMode installMode)
{
    if (graph == nullptr || graph->root == nullptr) {
        return;
    }
    // In these modes the product is already there; the flag is passed on to SelectNode.
    const bool existing = installMode == Core::InstallMode::Modify ||
                          installMode == Core::InstallMode::Repair ||
                          installMode == Core::InstallMode::Remove;
    QMap<ComponentNode*, Core::Version> maximalInstalledVersions;
    // Children first, the product last.
    VisitGraph(
        graph, graph->root,
        [&](ComponentNode* node) { Step(graph, node, existing, maximalInstalledVersions); }, false);
    // Blocking waits until the walk is over, so that deselecting a node cannot change the
    // selections Enable reads on the way. The map is ordered by node address, not by walk order.
    for (auto blocked = maximalInstalledVersions.cbegin(); blocked != maximalInstalledVersions.cend();
         ++blocked) {
        BlockDowngrade(graph, blocked.key(), blocked.value());
    }
}

void PreventDowngradeSetter::Step(ComponentGraph* graph, ComponentNode* node, bool existing,
                                  QMap<ComponentNode*, Core::Version>& maximalInstalledVersions)
{
    const QString directory = InstallDirOf(node);
    const bool applies = RuleApplies(node, directory);
    if (node->disabledState == ComponentData::DisabledByDowngrade) {
        if (!applies) {
            Enable(graph, node, existing);
        }
        // A node that is still covered keeps its block and its switched-off edges as they are.
        return;
    }
    // The current state is not asked for here, so a node disabled for another reason is noted for
    // blocking too.
    if (applies) {
        SwitchOffSatisfiedDependencies(node, directory);
        maximalInstalledVersions.insert(node, node->GetMaxNewerInstalledVersion(directory));
    }
}

} // namespace BramoInstaller::InstallClient
