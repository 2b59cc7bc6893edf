/*
 * Gathers the folders an installation writes to, creates and protects them one after another, and
 * undoes the creation on rollback. DoExecute walks the graph first, because the progress step
 * depends on how many install folders CollectInstallDirectory finds; those folders and the three
 * fixed locations then go through ProtectWithProgress. A failure lowers the result to
 * SuccessWithFail but does not stop the rest. DoRollback relies on the created flags held by the
 * same ProtectedFolder objects.
 */
#include "installer/operations/ProtectIntallLocationOperation.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/GraphWalks.h"
#include "installer/operations/InstallProgressBase.h"
#include "installer/operations/NodeManifest.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient::Operations {

namespace {

QString BoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// For a database file /data/cache/items.db the protected folder is /data/cache. An empty file name
// keeps the path empty, which Protect accepts with a warning.
ProtectIntallLocationOperation::ProtectIntallLocationOperation(const QString& id, const QString& name,
                                                               ComponentGraph* graph,
                                                               const QString& installerCacheFolder,
                                                               const QString& downloadCacheFolder,
                                                               const QString& cacheDatabaseFile)
    : IOperation(id), name(name),
      graph(graph), installerCache{installerCacheFolder}, downloadCache{downloadCacheFolder},
      cacheDatabase{cacheDatabaseFile.isEmpty() ? QString() : QFileInfo(cacheDatabaseFile).absolutePath()}
{
}

QString ProtectIntallLocationOperation::GetId() const
{
    return QStringLiteral("protect.operation.%1").arg(sessionId);
}

std::unique_ptr<IInstallProgressInfo> ProtectIntallLocationOperation::GetProgressInfo() const
{
    return std::make_unique<InstallProgressBase>(name);
}

// A node without a manifest returns false, which lowers the final result while the walk goes on to
// the other nodes.
bool ProtectIntallLocationOperation::CollectInstallDirectory(ComponentNode* node)
{
    const DataModel::UnifiedPackageManifest* manifest = NodeManifest(node);
    if (manifest == nullptr) {
        Core::LogError(QStringLiteral("Failed to get manifest"));
        return false;
    }
    const QString directoryId = manifest->GetInstallationDirectory().GetId();
    // The map stays null when the walk meets no node with a manifest, so DoExecute and DoRollback
    // test it before use.
    if (!installFolders) {
        installFolders = std::make_shared<QMap<QString, ProtectedFolder>>();
    }
    // The first selected node with metaVariables claims a directory id with its InstallDir, and
    // later nodes with that id add nothing. An unselected node does not claim the id, so a
    // selected one after it still can.
    const bool isNew = !installFolders->contains(directoryId);
    const bool selected = node->selectionState == ComponentData::Selected;
    Core::LogDebug(QStringLiteral("Component '%1' has own installDir='%2', isSelected='%3', isInstalled='%4'")
                       .arg(manifest->GetId(), isNew ? directoryId : QStringLiteral("false"),
                            BoolText(selected), BoolText(node->installState == ComponentData::Installed)));
    if (isNew && selected && node->metaVariables) {
        installFolders->insert(
            directoryId, {node->metaVariables->GetValue(QStringLiteral("InstallDir"), false).toString()});
    }
    return true;
}

bool ProtectIntallLocationOperation::ProtectWithProgress(ProtectedFolder& folder, const QString& label)
{
    Q_EMIT OperationProgressChanged(AdvanceProgress());
    return folder.Protect(label);
}

void ProtectIntallLocationOperation::DoExecute()
{
    Core::LogInfo(
        QStringLiteral("<ProtectIntallLocationOperation> ProtectIntallLocationOperation '%1' launched")
            .arg(sessionId));
    Q_EMIT OperationProgressChanged(progressMinimum);
    // Later results are combined with the call on the left of &&, so short-circuiting does not
    // skip a folder after an earlier failure.
    bool ok = true;
    if (graph != nullptr && graph->root != nullptr) {
        // The walk keeps its own marks, so the nodes carry no explored state afterwards.
        VisitDepthFirst(
            graph->root, [this, &ok](ComponentNode* node) { ok = CollectInstallDirectory(node) && ok; },
            true);
    }
    const int folderCount = installFolders ? installFolders->size() : 0;
    // The 3 stands for the installer cache, the download cache and the cache database folder. If
    // the maximum were 100, four install folders would give 100 / 7 = 14 by integer division, and
    // seven such steps reach just 98; the explicit emit of progressMaximum at the end closes that
    // gap.
    progressStep = static_cast<qint32>(progressMaximum) / (folderCount + 3);
    if (installFolders) {
        for (auto it = installFolders->begin(); it != installFolders->end(); ++it) {
            ok = ProtectWithProgress(it.value(), QStringLiteral("install directory")) && ok;
        }
    }
    ok = ProtectWithProgress(installerCache, QStringLiteral("installer cache location")) && ok;
    ok = ProtectWithProgress(downloadCache, QStringLiteral("download cache location")) && ok;
    ok = ProtectWithProgress(cacheDatabase, QStringLiteral("cacheDb location")) && ok;
    Q_EMIT OperationProgressChanged(progressMaximum);
    Q_EMIT Finished(ok ? OperationCompletionStatus::Success : OperationCompletionStatus::SuccessWithFail);
}

void ProtectIntallLocationOperation::DoRollback()
{
    Core::LogInfo(QStringLiteral("<ProtectIntallLocationOperation> Rollback started"));
    downloadCache.RemoveIfCreated(
        QStringLiteral("Removing created download cache directory '%1', if its empty"));
    installerCache.RemoveIfCreated(
        QStringLiteral("Removing created installer cache directory '%1', if its empty"));
    cacheDatabase.RemoveIfCreated(QStringLiteral("Removing created cacheDb directory '%1', if its empty"));
    if (installFolders) {
        for (const ProtectedFolder& folder : *installFolders) {
            folder.RemoveIfCreated(QStringLiteral("Removing created install directory '%1', if its empty"));
        }
    }
    Q_EMIT Finished(OperationCompletionStatus::Success);
    Core::LogInfo(QStringLiteral("<ProtectIntallLocationOperation> Rollback finished"));
}

} // namespace BramoInstaller::InstallClient::Operations
