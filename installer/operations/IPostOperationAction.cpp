#include "installer/operations/IPostOperationAction.h"

#include "core/log/Log.h"
#include "installer/operations/NodeManifest.h"

namespace BramoInstaller::InstallClient::Operations {

void IPostOperationAction::MarkNode(int installState)
{
    if (node == nullptr) {
        return;
    }
    node->installState = installState;
    const DataModel::UnifiedPackageManifest* manifest = NodeManifest(node);
    const QString packageId = manifest != nullptr ? manifest->GetId() : QString();
    Core::LogInfo(QStringLiteral("Status of node '%1' is changed to %2")
                      .arg(packageId, installState == ComponentData::Installed
                                          ? QStringLiteral("Installed")
                                          : QStringLiteral("NotInstalled")));
}

} // namespace BramoInstaller::InstallClient::Operations
