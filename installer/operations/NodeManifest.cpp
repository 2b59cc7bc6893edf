#include "installer/operations/NodeManifest.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"

namespace BramoInstaller::InstallClient::Operations {

DataModel::UnifiedPackageManifest* NodeManifest(ComponentNode* node)
{
    if (node == nullptr) {
        return nullptr;
    }
    try {
        return node->GetManifest();
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("Cannot load the manifest '%1': %2")
                           .arg(node->GetManifestPath(), exception.GetMessage()));
        return nullptr;
    }
}

} // namespace BramoInstaller::InstallClient::Operations
