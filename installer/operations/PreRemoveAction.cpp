#include "installer/operations/PreRemoveAction.h"

#include "core/manifest/IDEIntegration.h"
#include "installer/operations/NodeManifest.h"
#include "installer/operations/OperationProperties.h"

namespace BramoInstaller::InstallClient::Operations {

void PreRemoveAction::Execute(QHash<QString, QString>& properties)
{
    properties.clear();
    const DataModel::UnifiedPackageManifest* manifest = NodeManifest(node);
    if (node == nullptr || !node->metaVariables || manifest == nullptr) {
        return;
    }
    OperationProperties added(node, properties);
    const DataModel::IDEIntegration ide = manifest->GetIDEIntegration();
    if (!ide.GetEclipse().GetPackages().isEmpty()) {
        added.Add(QStringLiteral("EclipsePath"));
    }
    if (!ide.GetXcode().GetPackages().isEmpty()) {
        added.Add(QStringLiteral("XcodeVersion"));
    }
    added.AddArpAndCacheRoot(*manifest);
}

} // namespace BramoInstaller::InstallClient::Operations
