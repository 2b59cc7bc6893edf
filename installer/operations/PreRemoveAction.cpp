/*
 * Collects the properties of a removal much as PreInstallAction does for an install, but listed
 * packages are the sole condition: EclipseSource and XcodeSource are not consulted, and no Visual
 * Studio property is added here. A node without a manifest gets none of them.
 */
#include "installer/operations/PreRemoveAction.h"

#include "core/manifest/IDEIntegration.h"
#include "installer/operations/OperationProperties.h"

namespace BramoInstaller::InstallClient::Operations {

void PreRemoveAction::Execute(QHash<QString, QString>& properties)
{
    OperationProperties added(node, properties);
    const DataModel::UnifiedPackageManifest* manifest = added.Manifest();
    if (manifest == nullptr) {
        return;
    }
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
