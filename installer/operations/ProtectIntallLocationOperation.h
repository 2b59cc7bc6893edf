#pragma once

#include "core/installclient/ComponentGraph.h"
#include "installer/operations/IOperation.h"
#include "installer/operations/ProtectedFolder.h"

#include <QMap>

#include <memory>

namespace BramoInstaller::InstallClient::Operations {

/// Creates and protects every folder an installation writes to: the install folders of the selected
/// components (one per install-directory id), the installer cache, the download cache and the cache
/// database's folder. Its rollback removes the folders it created while they are still empty.
class ProtectIntallLocationOperation : public IOperation
{
    Q_OBJECT

public:
    /// The graph is not owned. The cache database folder is the folder of cacheDatabaseFile.
    ProtectIntallLocationOperation(const QString& id, const QString& name, ComponentGraph* graph,
                                   const QString& installerCacheFolder, const QString& downloadCacheFolder,
                                   const QString& cacheDatabaseFile);

    /// "protect.operation.<session id>".
    QString GetId() const override;
    QString GetName() const override { return name; }
    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override;

protected:
    void DoExecute() override;
    void DoRollback() override;

private:
    bool CollectInstallDirectory(ComponentNode* node);
    bool ProtectWithProgress(ProtectedFolder& folder, const QString& label);

    QString name;
    ComponentGraph* graph;
    ProtectedFolder installerCache;
    ProtectedFolder downloadCache;
    ProtectedFolder cacheDatabase;
    /// Keyed by install-directory id; made on first insert.
    std::shared_ptr<QMap<QString, ProtectedFolder>> installFolders;
};

} // namespace BramoInstaller::InstallClient::Operations
