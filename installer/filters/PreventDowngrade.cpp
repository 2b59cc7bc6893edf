/*
 * Holds the downgrade test and its consequences as free functions that keep no state, so that
 * different filters can decide alike. Two of them only answer whether a node must stay out of a
 * folder; the other two change the graph, by switching off parents' edges and by disabling the
 * node.
 */
#include "installer/filters/PreventDowngrade.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "installer/graph/Selection.h"

namespace BramoInstaller::InstallClient {

namespace {

using Strings = Core::UserVisibleStringsBase;

QString Resolved(ComponentNode* node, const QString& text)
{
    // A node without its own variables gets the text back with its names unresolved.
    return node->metaVariables ? node->metaVariables->ResolveAllNamesUnchecked(text) : text;
}

} // namespace

bool DowngradeRuleApplies(const VersionedRecord& record, const Index& index, const QString& directory)
{
    // The folder is compared as plain text, so both sides need the same path form. A record with
    // the same id but another version still counts; only an exact match of both is left out.
    return record.installDir == directory &&
           !(record.componentId == index.id && record.componentVersion == index.version) &&
           record.range.MatchRange(index.version) &&
           (record.upgradeLanguage.isEmpty() || record.upgradeLanguage == index.language);
}

bool NewerVersionInstalled(ComponentNode* node, const QString& directory)
{
    return !node->GetNewerInstalledVersions(directory).isEmpty();
}

void SwitchOffSatisfiedDependencies(ComponentNode* node, const QString& directory, const QString& tag)
{
    const QList<Core::Version> installed = node->GetNewerInstalledVersions(directory);
    for (const ComponentNode::Edge& entry : node->parents) {
        DependencyData& edge = *entry.second;
        for (const Core::Version& version : installed) {
            // One matching version settles the edge. If 3.0 is installed, an edge accepting 1.0 to
            // 2.0 stays on, while one accepting 1.0 to 4.0 is switched off.
            if (edge.range.MatchRange(version)) {
                Core::LogDebug(tag + QStringLiteral("Disable dependency of node '%1', to node '%2', due to "
                                                    "prevent downgrade.")
                                         .arg(entry.first->GetObjectId(), node->GetObjectId()));
                edge.enabled = false;
                edge.ignored = true;
                break;
            }
        }
    }
}

void BlockDowngrade(ComponentGraph* graph, ComponentNode* node, const Core::Version& maximal)
{
    Core::LogDebug(
        QStringLiteral("Deselect node '%1', due to prevent downgrade (maximal installed version is: '%2').")
            .arg(node->GetObjectId(), maximal.ToString()));
    DeselectNode(graph, node, nullptr);
    const QString title = Resolved(node, Strings::Translate(Strings::DisabledByPreventDowngradeTitle));
    // With a null version there is nothing to name, so only the title is given.
    const QString details =
        maximal.IsNull()
            ? QString()
            : Resolved(
                  node,
                  Strings::Translate(Strings::DisabledByPreventDowngradeDescription).arg(maximal.ToString()));
    node->SetDisabled(ComponentData::DisabledByDowngrade, title, details);
}

} // namespace BramoInstaller::InstallClient
