#pragma once

#include "core/installclient/ComponentGraph.h"
#include "installer/engine/InstallerEnums.h"
#include "installer/operations/IInstallProgressInfo.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::InstallClient {
class Package;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::InstallClient::InstallerState {

/// One run of the installer in one mode (install or modify, repair, remove, download only). The engine
/// configures it on its own thread, moves it to its worker thread and invokes Execute there by name
/// through a queued call; Execute ends with exactly one ExecutionCompleted. Stop and Resume are called
/// directly from the engine's thread while the run goes on, so they only touch atomic state and the
/// executor's thread-safe requests.
class IInstallStrategy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IInstallStrategy() override = default;

Q_SIGNALS:
    void DownloadProgress(quint64 current, quint64 total, quint64 speed);
    void DownloadRetrying();
    void ExecutionCompleted(BramoInstaller::InstallClient::ExecutionStatus status);
    void OperationStarted(std::shared_ptr<BramoInstaller::InstallClient::IInstallProgressInfo> progressInfo,
                          bool disableRollback);
    void OperationProgressChanged(uchar progress);
    void WaitingForPackage(uchar progress);
    void ReadyToStart(QStringList operationsList);
    void FileIntegrityCheckProgress(QString filePath, int progress);
    void ConnectionError();
    void PayloadDownloadFailed(QString url, int httpStatus = 0);
    void DownloadLocationResultAssigned(QString path);

public Q_SLOTS:
    virtual void Execute() = 0;
    /// Asks for the rollback of the run.
    virtual void Stop() = 0;
    virtual void Resume() = 0;

public:
    /// Not owned; must outlive the run.
    virtual void SetDownloadManager(Core::DownloadManager::IDownloadManager* downloadManager) = 0;
    /// The folder that a download-only run downloads into; the other modes ignore it.
    virtual void SetDownloadLocation(const QString& path) = 0;
    virtual void SetCacheLocations(const QString& installerCache, const QString& downloadCache) = 0;
    /// Mervik's unified package cache, whose copies of the payloads a run takes rather than downloading
    /// them again.
    virtual void SetPackageCacheLocation(const QString& packageCache) = 0;
    virtual void SetInstanceId(const QString& instanceId) = 0;
    /// Not owned; may be null.
    virtual void SetPackage(Package* package) = 0;
    virtual void SetIgnoreErrors(bool ignoreErrors) = 0;
    /// Not owned; Execute refuses to run without one.
    virtual void SetGraph(ComponentGraph* graph) = 0;
};

} // namespace BramoInstaller::InstallClient::InstallerState
