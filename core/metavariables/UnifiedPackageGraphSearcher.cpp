#include "core/metavariables/UnifiedPackageGraphSearcher.h"

#include "core/installclient/ComponentGraph.h"
#include "core/log/Log.h"
#include "core/metavariables/SearcherLog.h"

#include "core/installclient/WalkMarks.h"

namespace BramoInstaller::MetaVariables {

using Core::LogWarning;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;

namespace {

const QString isEnabled = QStringLiteral("_IsEnabled");
const QString isInstalled = QStringLiteral("_IsInstalled");
const QString isSelected = QStringLiteral("_IsSelected");

} // namespace

UnifiedPackageGraphSearcher::UnifiedPackageGraphSearcher(MetaVariablesManager* environment,
                                                         const QStringList& ids, const QString& packageId,
                                                         const Core::VersionRange& versionRange,
                                                         const QString& language,
                                                         InstallClient::ComponentGraph* graph)
    : ISearcher(environment, QStringLiteral("UnifiedPackageGraphSearcher")), packageId(packageId),
      versionRange(versionRange), language(language), graph(graph)
{
    for (const QString& id : ids) {
        AddVariableIds({id, id + isEnabled, id + isInstalled, id + isSelected}, true);
    }
}

QHash<QString, QVariant> UnifiedPackageGraphSearcher::Execute(const QString& variableName)
{
    LogSearcherCall(*this, variableName);
    QHash<QString, QVariant> table{{variableName, false}};
    if (!graph) {
        LogWarning(QStringLiteral(
            "<MetaVariablesManager> Can't execute UnifiedPackageGraphSearcher, because pointer "
            "to graph is nullptr."));
        return table;
    }
    if (!graph->root) {
        LogWarning(QStringLiteral(
            "<MetaVariablesManager> Can't execute UnifiedPackageGraphSearcher, because pointer "
            "to graph root is nullptr."));
        return table;
    }
    // Only manifests that are already loaded are looked at: a searcher never reads a file of the graph.
    const auto matches = [this](const ComponentNode& node) {
        const DataModel::UnifiedPackageManifest* manifest = node.GetLoadedManifest();
        return manifest && manifest->GetId() == packageId &&
               versionRange.MatchRange(manifest->GetVersion()) && manifest->GetLanguage() == language;
    };
    // Depth first, a node before its children. The walk's own marks keep a graph with a cycle from hanging
    // the walk; a node met again along another path has already been tested.
    QList<const ComponentNode*> pending{graph->root};
    InstallClient::WalkMarks<ComponentNode> seen;
    const ComponentNode* found = nullptr;
    while (!pending.isEmpty() && !found) {
        const ComponentNode* node = pending.takeLast();
        if (!seen.Mark(node)) {
            continue;
        }
        if (matches(*node)) {
            found = node;
            break;
        }
        const auto& children = node->children;
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            pending.append(child->first);
        }
    }
    if (!found) {
        LogWarning(
            QStringLiteral("<MetaVariablesManager> Component named '%1' is not found!").arg(packageId));
        return table;
    }
    if (variableName.endsWith(isEnabled)) {
        table[variableName] = found->disabledState == ComponentData::Enabled;
    } else if (variableName.endsWith(isInstalled)) {
        table[variableName] = found->installState == ComponentData::Installed;
    } else if (variableName.endsWith(isSelected)) {
        table[variableName] = found->selectionState == ComponentData::Selected;
    } else {
        table[variableName] = true;
    }
    return table;
}

} // namespace BramoInstaller::MetaVariables
