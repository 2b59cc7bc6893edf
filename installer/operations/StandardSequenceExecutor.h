#pragma once

#include "installer/engine/InstallerEnums.h"
#include "installer/operations/ISequenceExecutor.h"
#include "installer/operations/OperationCompletionStatus.h"
#include "installer/operations/OperationsSequence.h"
#include "installer/operations/RunDownloadAmounts.h"
#include "installer/operations/UnifiedPackageIntegrityStatus.h"

#include <QHash>
#include <QMetaObject>
#include <QString>

#include <atomic>
#include <list>
#include <memory>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::InstallClient {

class PointOfNoReturn;
class UnifiedPackageCollector;

/// Runs an operations sequence: the package collector verifies or downloads every package in the
/// background while the operations execute one at a time, in order, each once its package is reported
/// correct, so the first packages install while the rest still download. A failed operation, an incorrect
/// package, a collector that ends early or a stop request rolls back the operations that ran, newest first.
/// Lives on the strategy's worker thread; its slots run there.
class StandardSequenceExecutor : public ISequenceExecutor
{
    Q_OBJECT

public:
    /// The download manager is not owned and must outlive the executor.
    StandardSequenceExecutor(std::unique_ptr<OperationsSequence> sequence,
                             Core::DownloadManager::IDownloadManager* downloadManager);
    ~StandardSequenceExecutor() override;

    /// The run has completed once the last operation has run, unless a stop came first (not owned; null:
    /// the run goes on after the sequence).
    void SetPointOfNoReturn(PointOfNoReturn* point) { pointOfNoReturn = point; }

public Q_SLOTS:
    void Start() override;
    void Stop() override;
    void CancelCurrentOperation() override;
    void Resume() override;
    void RetryCurrentOperation() override;
    void OperationProgressChangedSlot(uchar progress);

private Q_SLOTS:
    void OperationRollbackFinished(
        BramoInstaller::InstallClient::Operations::OperationCompletionStatus completionStatus);
    void OperationExecuteFinished(
        BramoInstaller::InstallClient::Operations::OperationCompletionStatus completionStatus);
    void PackageChecked(QString opId, QString objId,
                        BramoInstaller::InstallClient::UnifiedPackageIntegrityStatus checkStatus);
    void PackageCollectorFinished(BramoInstaller::InstallClient::ExecutionStatus status);

private:
    using Position = std::list<std::unique_ptr<Operations::IOperation>>::iterator;

    void ExecuteNext();
    void RollbackNext();
    void StartCollector();
    void StopCollector();
    void RegisterFailedOperation(const Operations::IOperation& operation);
    /// A bad package for the operation: the run turns to rolling back what ran.
    void RejectPackage(Operations::IOperation& operation);
    /// The run has nothing before the waiting operation to roll back when it is the first; else it rolls
    /// back from the one before it.
    void RollbackBeforeWaiting();
    /// The current operation waits for a package that the finished collector never reported.
    void RollbackWaiting();
    void StepBack();
    void StepForward();
    bool IsPastEnd() const;
    bool IsFirst() const;
    Operations::IOperation& Current() const { return **current; }
    unsigned int Progress() const;
    /// One source's download report, passed on as the run's whole download.
    void ReportDownload(const void* source, quint64 current, quint64 total, quint64 speed);
    /// Runs the work on the executor's thread: at once when called there, queued otherwise.
    void OnOwnThread(const std::function<void()>& work);

    std::unique_ptr<OperationsSequence> sequence;
    Core::DownloadManager::IDownloadManager* downloadManager; // not owned
    QHash<QString, Operations::IOperation*> operationsById;
    Position current;
    int currentIndex = 0;
    bool inProgress = false;
    // An operation's execution (not its rollback) is running.
    bool executing = false;
    bool rollbackMode = false;
    QMetaObject::Connection executeConnection;
    QMetaObject::Connection relayConnection;
    QMetaObject::Connection rollbackConnection;
    ExecutionStatus status = ExecutionStatus::Success;
    std::unique_ptr<UnifiedPackageCollector> collector;
    bool collectorFinished = false;
    RunDownloadAmounts downloads;
    std::atomic<bool> stopRequested{false};
    PointOfNoReturn* pointOfNoReturn = nullptr;
};

} // namespace BramoInstaller::InstallClient
