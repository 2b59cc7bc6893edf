#pragma once

#include "core/types/CoreEnums.h"
#include "core/utils/ExecutionTimer.h"
#include "installer/operations/PointOfNoReturn.h"
#include "installer/strategies/IInstallStrategy.h"
#include "installer/strategies/SequenceCreator.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

namespace BramoInstaller::InstallClient {
class ISequenceExecutor;
class Proxy;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::InstallClient::InstallerState {

/// What every strategy shares: the settings the engine gives before a run, the sequence creator that keeps
/// them for the run, the stop request and the timer of the run.
class BaseStrategy : public IInstallStrategy
{
    Q_OBJECT

public:
    BaseStrategy();
    ~BaseStrategy() override;

    void SetDownloadManager(Core::DownloadManager::IDownloadManager* downloadManager) override;
    void SetCacheLocations(const QString& installerCache, const QString& downloadCache) override;
    void SetPackageCacheLocation(const QString& packageCache) override;
    void SetInstanceId(const QString& instanceId) override;
    void SetPackage(Package* package) override;
    void SetIgnoreErrors(bool ignoreErrors) override;
    void SetGraph(ComponentGraph* graph) override;

    void SetInstallerId(const QString& id);
    /// Not owned.
    void SetProxy(Proxy* proxy);
    void SetPackageManagerPath(const QString& path);
    void SetPackageManagerChecksums(const QList<DataModel::CheckSum>& checksums);
    /// Not owned; may be null.
    void SetCacheDatabase(PackageManagerCommon::DB::CacheDatabase* database);
    /// The run has stored its last change, or started a step that no rollback undoes: a stop from now on
    /// rolls nothing back and the run goes on to its end.
    bool HasPassedPointOfNoReturn() const { return pointOfNoReturn.HasPassed(); }
    /// Before a run starts: the last run's end does not hold for it.
    void ResetPointOfNoReturn() { pointOfNoReturn.Reset(); }

    /// The texts that tell the modes apart in the log of the run's end.
    struct FinishTexts
    {
        QString finished;
        QString succeeded;
        QString statusFormat;
    };

    /// What an install or a repair run does differently.
    struct InstallLikeRun
    {
        Core::InstallMode filterMode;
        QString startText;
        QString dumpSuffix;
        QString rootDeselectedText;
        QString generateText;
        QString generateFailedFormat;
        QString executeText;
        std::function<void(OperationsSequence&)> build;
        bool relayProgress;
    };

protected:
    /// The executor's end of the run: the mode's closing work and ExecutionCompleted.
    virtual void ExecutorFinished(ExecutionStatus status) = 0;

    /// The install and repair runs: install-condition pass, graph dumps, sequence, installer cache, user
    /// log place, executor. Every way out that does not start the executor reports the status itself.
    void ExecuteInstallLike(const InstallLikeRun& run);
    /// Runs the part of Execute that may throw; an exception becomes a Fail, since nothing may leave a
    /// slot that the event loop invoked.
    void Guarded(const std::function<void()>& work);
    /// Throws Core::InvalidOperationException without a graph.
    void RequireGraph() const;
    /// Creates the executor for the sequence and connects the signals every mode relays. With
    /// completesTheRun, the run has completed once the sequence's last operation has run.
    void CreateExecutor(std::unique_ptr<OperationsSequence> sequence, bool completesTheRun);
    /// The signals of the executor that only some modes relay.
    void RelayIntegrityAndConnection();
    void RelayReadyToStart();
    /// False (after the error line and a Fail) when the folder is unsafe or cannot be created.
    bool PrepareFolder(const QString& path, const QString& errorFormat);
    void StartExecutor();
    /// The run's duration statistic and the end-of-run log line.
    void LogFinished(const FinishTexts& texts);
    /// "Process completed." at 100 %, then the status.
    void CompleteSuccess();
    void CompleteFailure(const FinishTexts& texts, ExecutionStatus status);
    /// The end of a run without closing work: the log lines, then the status.
    void Finish(const FinishTexts& texts, ExecutionStatus status);
    /// The stop flag, then the executor's own request when it exists; safe from the engine's thread. False,
    /// with nothing requested, when the run has passed its point of no return.
    bool RequestStop();
    void RequestResume();
    /// Throws Core::CoreException when the package's installer cache cannot be laid.
    void CreateInstallerCache();
    void PlaceUserLogInInstallerCache();

    QPointer<ISequenceExecutor> executor;
    QString downloadCacheLocation;
    QString installerCacheLocation;
    QString installerId;
    QString instanceId;
    Core::DownloadManager::IDownloadManager* downloadManager = nullptr;
    Package* package = nullptr;
    ComponentGraph* graph = nullptr;
    SequenceCreator sequenceCreator;
    std::atomic<bool> stopRequested{false};
    PointOfNoReturn pointOfNoReturn;
    Core::Utils::ExecutionTimer timer;
};

} // namespace BramoInstaller::InstallClient::InstallerState
