/*
 * Follows up a successful removal: the base class marks the node first, and for a manifest of type
 * Product the installer cache folder is deleted, then the product's logs under the node's
 * InstallDir. The outcome of these deletions is not reported to the caller.
 */
#include "installer/operations/PostProductRemoveAction.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/FileRemover.h"
#include "core/utils/PathUtils.h"
#include "installer/operations/NodeManifest.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::InstallClient::Operations {

PostProductRemoveAction::PostProductRemoveAction(ComponentNode* node, const QString& installerCacheFolder)
    : PostRemoveAction(node), installerCacheFolder(installerCacheFolder)
{
}

void PostProductRemoveAction::OnOperationFinished(bool failed)
{
    PostRemoveAction::OnOperationFinished(failed);
    const DataModel::UnifiedPackageManifest* manifest = NodeManifest(node);
    if (failed || manifest == nullptr || manifest->GetType() != DataModel::ManifestType::Product) {
        return;
    }
    Core::LogInfo(QStringLiteral("The product is removed, package installer cache ('%1') clean up.")
                      .arg(installerCacheFolder));
    const QDir cache(installerCacheFolder);
    // QDir takes an empty path as the current directory, which exists, so the test on the string
    // itself keeps that directory from being deleted; the root test spares a whole drive.
    if (!installerCacheFolder.isEmpty() && cache.exists() && !cache.isRoot()) {
        Core::LogInfo(QStringLiteral("Removing package installer cache dir."));
        Core::Utils::FileRemover(cache.absolutePath(), {}, 1).Remove();
    }
    RemoveProductLogs(*manifest);
}

void PostProductRemoveAction::RemoveProductLogs(const DataModel::UnifiedPackageManifest& manifest)
{
    if (!node->metaVariables) {
        return;
    }
    const QString installFolder =
        node->metaVariables->GetValue(QStringLiteral("InstallDir"), false).toString();
    if (installFolder.isEmpty() || !QFileInfo::exists(installFolder)) {
        return;
    }
    const QDir logs(Core::Utils::CombinePaths(installFolder, QStringLiteral("logs")));
    if (!logs.exists()) {
        return;
    }
    QList<QString> files;
    // With object id abc the filter is *abc*.log, so a log is matched when the id stands anywhere
    // in its name.
    const QStringList filter{QStringLiteral("*%1*.log").arg(manifest.GetObjectId())};
    for (const QString& name : logs.entryList(filter, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
        files.append(logs.filePath(name));
    }
    Core::Utils::RemovePath(files);
    // The files go first, because the logs folder can only be removed once it is empty.
    Core::Utils::RemoveEmptyDirectoriesUp(logs.canonicalPath(), QString());
}

} // namespace BramoInstaller::InstallClient::Operations
