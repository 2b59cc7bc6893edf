/*
 * Blocks installing into a named instance when a Windows Installer package is among the selected
 * components. Execute first reads the instance id and, if there is one, walks the component graph
 * for selected packages. The graph is read at that moment, so the check is tied to the sequence
 * after component selection, when the selection is known.
 */
#include "core/prerequisites/PreRequisiteRequireNoInstanceMsi.h"

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/WalkMarks.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"

namespace BramoInstaller::PreRequisiteManager {

using Strings = Core::UserVisibleStringsBase;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;

const QString PreRequisiteRequireNoInstanceMsi::Id = QStringLiteral("require-no-instance-msi");

namespace {

// A node without a loaded manifest counts as not being a package, so its type is never read
// through a null pointer.
bool IsSelectedMsi(const ComponentNode& node)
{
    const DataModel::UnifiedPackageManifest* manifest = node.GetLoadedManifest();
    return manifest != nullptr && manifest->GetType() == DataModel::ManifestType::Msi &&
           node.selectionState == ComponentData::Selected;
}

// Children before their parent; the walk's own marks keep shared nodes and cycles to one visit.
int CountSelectedMsi(const ComponentNode* node, InstallClient::WalkMarks<ComponentNode>& marks)
{
    // Marked before descending, so a cycle leading back here finds the mark and the recursion
    // ends. The caller must pass a non-null node.
    marks.Mark(node);
    int count = 0;
    // Children are visited even if this node is not selected, because a selected package may lie
    // beneath it. Two selected packages, one of them reachable through two parents, give 2 and not
    // 3.
    for (const ComponentNode::Edge& edge : node->children) {
        if (edge.first != nullptr && !marks.IsMarked(edge.first)) {
            count += CountSelectedMsi(edge.first, marks);
        }
    }
    if (IsSelectedMsi(*node)) {
        Core::LogInfo(
            QStringLiteral("Found selected msi component '%1'").arg(node->GetLoadedManifest()->GetId()));
        ++count;
    }
    return count;
}

} // namespace

PreRequisiteRequireNoInstanceMsi::PreRequisiteRequireNoInstanceMsi(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages, InstallClient::ComponentGraph* graph)
    : IPreRequisite(messages), graph(graph)
{
    Q_ASSERT(graph != nullptr);
    // Download mode is not in this list.
    SetExecuteAtModes({Core::InstallMode::Install, Core::InstallMode::Modify, Core::InstallMode::Repair,
                       Core::InstallMode::Remove});
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::AfterComponentSelection});
    SetType(DataModel::PreRequisiteType::Critical);
}

QSet<QString>
PreRequisiteRequireNoInstanceMsi::GetPreRequisiteIds(const Core::InstallMode& mode,
                                                     const DataModel::PreRequisiteSequence& sequence) const
{
    if (!NeedToExecute(mode, sequence)) {
        return {};
    }
    return {ComposePreRequisiteId()};
}

bool PreRequisiteRequireNoInstanceMsi::AreMsiComponentsPresent()
{
    // The assertion in the constructor has no effect in release builds, so a null graph is handled
    // here too. No graph or no root means no packages, and the check passes.
    if (graph == nullptr || graph->root == nullptr) {
        return false;
    }
    // New marks for each call, so a repeated call sees the whole graph again after the selection
    // has changed.
    InstallClient::WalkMarks<ComponentNode> marks;
    return CountSelectedMsi(graph->root, marks) > 0;
}

QHash<QString, PreRequisiteResult> PreRequisiteRequireNoInstanceMsi::Execute(
    MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
    const DataModel::PreRequisiteSequence& sequence, const QSet<QString>& skipIds)
{
    QHash<QString, PreRequisiteResult> results;
    const QString id = ComposePreRequisiteId();
    // An empty map means "not run", which differs from a pass: a pass stores a null result under
    // the id.
    if (!NeedToExecute(mode, sequence) || skipIds.contains(id)) {
        return results;
    }
    Core::LogInfo(QStringLiteral("PreRequisite for Instance Msi begin"));
    const QString instance = manager.GetValue(QStringLiteral("InstanceId"), false).toString();
    // The instance is tested first, so the graph is not walked for an installation without an
    // instance id.
    if (!instance.isEmpty() && AreMsiComponentsPresent()) {
        bool ok = false;
        const QString title =
            manager.ResolveAllNames(Strings::Translate(Strings::FixedPrereqErrorBriefInstanceMsi), ok);
        const QString description =
            manager.ResolveAllNames(Strings::Translate(Strings::FixedPrereqErrorDescrInstanceMsi), ok);
        if (!ok) {
            Core::LogError(QStringLiteral("Cannot resolve Instance Msi prerequiste messages"));
        }
        Core::LogUserInfo(QStringLiteral("Title [%1]").arg(title));
        Core::LogUserInfo(QStringLiteral("Description [%1]").arg(description));
        results.insert(id, PreRequisiteResult(DataModel::PreRequisiteId(id, GetType()), title, description));
    } else {
        Core::LogUserInfo(QStringLiteral("PreRequisite for Instance Msi successfully checked"));
        // The pass is recorded under the id so that later calls can find and reuse it.
        results.insert(id, PreRequisiteResult());
    }
    Core::LogInfo(QStringLiteral("PreRequisite for Instance Msi end"));
    return results;
}

} // namespace BramoInstaller::PreRequisiteManager
