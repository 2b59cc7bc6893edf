#include "installer/graph/GraphIDEData.h"

#include "core/constants/VisualStudioNames.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/GraphWalks.h"
#include "installer/graph/NodeVisibility.h"

#include <QHash>

namespace BramoInstaller::InstallClient {

namespace {

using DataModel::IDEType;

bool HasSelectedEnabledParent(const ComponentNode* node)
{
    for (const ComponentNode::Edge& parent : node->parents) {
        if (parent.first->disabledState == ComponentData::Enabled &&
            parent.first->selectionState == ComponentData::Selected) {
            return true;
        }
    }
    return false;
}

bool Contributes(ComponentNode* node)
{
    if (node->GetLoadedManifest() == nullptr) {
        return false;
    }
    if (node->selectionState == ComponentData::Selected) {
        return true;
    }
    return !IsNodeVisible(node) && HasSelectedEnabledParent(node);
}

void AddOnce(QList<IDEType>& kinds, IDEType kind)
{
    if (!kinds.contains(kind)) {
        kinds.append(kind);
    }
}

void CollectEclipse(ComponentNode* node, const DataModel::Eclipse& eclipse, IDEIntegrationData& data)
{
    const QString embedded = eclipse.GetEmbeddedEclipsePath();
    if (!embedded.isEmpty()) {
        data.SetEclipsePath(embedded);
        data.SetEclipseSource(DataModel::EclipseSource::Embedded);
        data.SetEmbeddedEclipseNode(node);
    }
    for (const Core::VersionRange& range : eclipse.GetSupportedVersions()) {
        data.AddEclipseVersionRange(range);
    }
    for (const DataModel::EclipsePackage& plugin : eclipse.GetPackages()) {
        if (data.GetEclipsePluginTargets().size() >= 2) {
            break;
        }
        const QList<DataModel::SupportedTarget> targets = plugin.GetSupportedTargets();
        if (targets.isEmpty()) {
            data.AddEclipsePluginTarget(static_cast<int>(DataModel::SupportedTarget::Custom));
            data.AddEclipsePluginTarget(static_cast<int>(DataModel::SupportedTarget::Embedded));
        }
        for (DataModel::SupportedTarget target : targets) {
            data.AddEclipsePluginTarget(static_cast<int>(target));
        }
    }
}

void Collect(ComponentNode* node, const QList<IDEType>& requested, IDEIntegrationData& data,
             QList<IDEType>& found)
{
    const DataModel::IDEIntegration block = node->GetLoadedManifest()->GetIDEIntegration();
    for (IDEType kind : requested) {
        switch (kind) {
        case IDEType::VisualStudio:
            if (!block.GetVisualStudio().GetSupportedVersions().isEmpty()) {
                AddOnce(found, kind);
                for (const Core::Version& version : block.GetVisualStudio().GetSupportedVersions()) {
                    data.AddVisualStudioVersion(version, true);
                }
            }
            break;
        case IDEType::VisualStudioBuildTools:
            if (!block.GetVisualStudio().GetSupportedBuildToolsVersions().isEmpty()) {
                AddOnce(found, kind);
                for (const Core::Version& version :
                     block.GetVisualStudio().GetSupportedBuildToolsVersions()) {
                    data.AddVisualStudioBuildToolsVersion(version, true);
                }
            }
            break;
        case IDEType::Eclipse: {
            const DataModel::Eclipse eclipse = block.GetEclipse();
            if (!eclipse.GetPackages().isEmpty() || !eclipse.GetEmbeddedEclipsePath().isEmpty()) {
                AddOnce(found, kind);
                CollectEclipse(node, eclipse, data);
            }
            break;
        }
        case IDEType::Xcode:
            if (!block.GetXcode().GetSupportedVersions().isEmpty()) {
                AddOnce(found, kind);
                for (const Core::VersionRange& range : block.GetXcode().GetSupportedVersions()) {
                    data.AddXcodeVersionRange(range);
                }
            }
            break;
        }
    }
}

// Whether one of the node's Build Tools versions has its C++ tools installed; each version text is asked
// once per search.
class BuildToolsProbe
{
public:
    bool AnyLaunchable(ComponentNode* node, const QList<Core::Version>& versions)
    {
        for (const Core::Version& version : versions) {
            const QString text = version.ToString();
            if (!tested.contains(text)) {
                tested.insert(text, IsLaunchable(node, text));
            }
            if (tested.value(text)) {
                return true;
            }
        }
        return false;
    }

private:
    static bool IsLaunchable(ComponentNode* node, const QString& text)
    {
        namespace C = Core::Constants;
        const QString name = C::VisualStudioPrefix + text;
        if (!C::VisualStudioVersionNames.contains(name) || !node->metaVariables) {
            return false;
        }
        return node->metaVariables->GetValue(name + C::BuildToolsSuffix + C::VcInstalledSuffix, false)
            .toBool();
    }

    QHash<QString, bool> tested;
};

bool Needs(ComponentNode* node, IDEType kind, BuildToolsProbe& probe)
{
    const DataModel::IDEIntegration block = node->GetLoadedManifest()->GetIDEIntegration();
    switch (kind) {
    case IDEType::VisualStudio:
        return !block.GetVisualStudio().GetSupportedVersions().isEmpty();
    case IDEType::VisualStudioBuildTools:
        return probe.AnyLaunchable(node, block.GetVisualStudio().GetSupportedBuildToolsVersions());
    case IDEType::Eclipse:
        return !block.GetEclipse().GetPackages().isEmpty();
    case IDEType::Xcode:
        return !block.GetXcode().GetSupportedVersions().isEmpty();
    }
    return false;
}

} // namespace

IDEIntegrationData GetIDEIntegrationData(ComponentGraph* graph, const QList<IDEType>& requested,
                                         QList<IDEType>& found)
{
    found.clear();
    IDEIntegrationData data;
    if (graph == nullptr || graph->root == nullptr) {
        return data;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    VisitDepthFirst(
        graph->root,
        [&](ComponentNode* node) {
            if (Contributes(node)) {
                Collect(node, requested, data, found);
            }
        },
        false);
    return data;
}

QList<IDEType> SearchIDEsToIntegrate(ComponentGraph* graph, const QList<IDEType>& requested)
{
    QList<IDEType> found;
    if (graph == nullptr || graph->root == nullptr) {
        return found;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    BuildToolsProbe probe;
    VisitDepthFirstUntil(
        graph->root,
        [&](ComponentNode* node) {
            if (node->GetLoadedManifest() == nullptr) {
                return;
            }
            for (IDEType kind : requested) {
                if (found.size() < requested.size() && !found.contains(kind) && Needs(node, kind, probe)) {
                    found.append(kind);
                }
            }
        },
        [&]() { return found.size() >= requested.size(); }, false);
    return found;
}

EclipseIntegrationCapabilities GetEclipseIntegrationCapabilities(ComponentGraph* graph)
{
    EclipseIntegrationCapabilities capabilities;
    if (graph == nullptr || graph->root == nullptr) {
        return capabilities;
    }
    const ScopedNodesFlagsReset clearFlags(graph->pool);
    VisitDepthFirst(
        graph->root,
        [&](ComponentNode* node) {
            const DataModel::UnifiedPackageManifest* manifest = node->GetLoadedManifest();
            if (manifest == nullptr) {
                return;
            }
            const DataModel::Eclipse eclipse = manifest->GetIDEIntegration().GetEclipse();
            capabilities.embeddedEclipse =
                capabilities.embeddedEclipse || !eclipse.GetEmbeddedEclipsePath().isEmpty();
            for (const DataModel::EclipsePackage& plugin : eclipse.GetPackages()) {
                const QList<DataModel::SupportedTarget> targets = plugin.GetSupportedTargets();
                capabilities.embeddedTarget = capabilities.embeddedTarget || targets.isEmpty() ||
                                              targets.contains(DataModel::SupportedTarget::Embedded);
                capabilities.customTarget = capabilities.customTarget || targets.isEmpty() ||
                                            targets.contains(DataModel::SupportedTarget::Custom);
            }
        },
        false);
    return capabilities;
}

} // namespace BramoInstaller::InstallClient
