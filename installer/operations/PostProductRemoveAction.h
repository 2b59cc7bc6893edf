#pragma once

#include "installer/operations/PostRemoveAction.h"

#include <QString>

namespace BramoInstaller::InstallClient::Operations {

/// The removal of a product's own package: besides marking the node, it removes the product's package
/// installer cache and the product's log files in its install folder.
class PostProductRemoveAction : public PostRemoveAction
{
public:
    PostProductRemoveAction(ComponentNode* node, const QString& installerCacheFolder);

    void OnOperationFinished(bool failed) override;

private:
    void RemoveProductLogs(const DataModel::UnifiedPackageManifest& manifest);

    QString installerCacheFolder;
};

} // namespace BramoInstaller::InstallClient::Operations
