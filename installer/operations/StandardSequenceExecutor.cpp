/*
 * Drives one list of operations through a cursor (current with currentIndex) that moves forward
 * while operations execute and backward while they roll back. Start connects the operations and
 * starts the package collector; after that each step is set off by a signal: PackageChecked marks
 * an operation ready and calls ExecuteNext, and OperationExecuteFinished moves on to the next one
 * or turns to RollbackNext. inProgress lets one operation run at a time, and rollbackMode, once
 * set, is not cleared again, so a run that has turned back cannot go forward. Finished carries the
 * result to the caller.
 */
#include "installer/operations/StandardSequenceExecutor.h"

#include "core/exception/CoreException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/statistics/StatisticsFields.h"
#include "installer/operations/ExecutionStatusNames.h"
#include "installer/operations/InstallProgressBase.h"
#include "installer/operations/InterruptTestHook.h"
#include "installer/operations/PointOfNoReturn.h"
#include "installer/operations/UnifiedPackageCollector.h"

#include <QThread>

namespace BramoInstaller::InstallClient {

using Operations::IOperation;
using Operations::OperationCompletionStatus;

namespace {

const QString outOfBounds =
    QStringLiteral("<StandardOperationsExecutor>: operation iterator is out of bounds.");

/// The status's name, or its number when the name table has none.
QString NameOf(OperationCompletionStatus completion)
{
    // These names only feed log lines, so a status missing from the table must not end the run
    // with an exception.
    try {
        return Operations::OperationCompletionStatusToString(completion);
    } catch (const Core::CoreException&) {
        return QString::number(static_cast<int>(completion));
    }
}

QString NameOf(ExecutionStatus execution)
{
    try {
        return ExecutionStatusToString(execution);
    } catch (const Core::CoreException&) {
        return QString::number(static_cast<int>(execution));
    }
}

} // namespace

// A null sequence is replaced by an empty one, so the rest of the class can use sequence without a
// check; Start then reports success at once, because begin and end are the same position.
StandardSequenceExecutor::StandardSequenceExecutor(std::unique_ptr<OperationsSequence> ownedSequence,
                                                   Core::DownloadManager::IDownloadManager* downloadManager)
    : sequence(ownedSequence ? std::move(ownedSequence) : std::make_unique<OperationsSequence>()),
      downloadManager(downloadManager)
{
    qRegisterMetaType<std::shared_ptr<IInstallProgressInfo>>();
    qRegisterMetaType<ExecutionStatus>("ExecutionStatus");
    for (const std::unique_ptr<IOperation>& operation : sequence->operations) {
        // An operation with an empty id stays out of the index, so no package report can reach it
        // through PackageChecked. Of two operations with the same id, the later one replaces the
        // earlier in the hash.
        if (!operation->GetId().isEmpty()) {
            operationsById.insert(operation->GetId(), operation.get());
            Core::LogDebug(QStringLiteral("Operation id '%1' -> Object id '%2'")
                               .arg(operation->GetId(), operation->GetObjectId()));
        }
    }
    current = sequence->operations.begin();
}

StandardSequenceExecutor::~StandardSequenceExecutor()
{
    // QObject would cut these links only after the members are gone, so they are cut here, before
    // an operation that is destroyed with the sequence can call back into the executor.
    disconnect(executeConnection);
    disconnect(relayConnection);
    disconnect(rollbackConnection);
}

bool StandardSequenceExecutor::IsPastEnd() const
{
    return current == sequence->operations.end();
}

bool StandardSequenceExecutor::IsFirst() const
{
    return current == sequence->operations.begin();
}

void StandardSequenceExecutor::StepBack()
{
    // current and currentIndex move together, as Progress counts with the index alone. Stepping
    // back from the first position is undefined, so each caller has checked IsFirst or has just
    // stepped forward.
    --current;
    --currentIndex;
}

void StandardSequenceExecutor::StepForward()
{
    ++current;
    ++currentIndex;
}

unsigned int StandardSequenceExecutor::Progress() const
{
    const auto count = static_cast<unsigned int>(sequence->operations.size());
    // With four operations the values are 0, 25, 50 and 75 while they run; a rollback walks the
    // same values downwards. An empty sequence gives 0 instead of a division by zero.
    return count == 0 ? 0U : static_cast<unsigned int>(currentIndex) * 100U / count;
}

void StandardSequenceExecutor::OnOwnThread(const std::function<void()>& work)
{
    // Work queued for an executor that is destroyed before its turn is dropped by Qt, so the
    // captured this pointer is not used afterwards.
    if (QThread::currentThread() == thread()) {
        work();
    } else {
        QMetaObject::invokeMethod(this, work, Qt::QueuedConnection);
    }
}

void StandardSequenceExecutor::Start()
{
    Core::LogInfo(QStringLiteral("<StandardSequenceExecutor>: Start sequence execution."));
    collector.reset();
    if (IsPastEnd()) {
        Core::LogWarning(
            QStringLiteral("<StandardSequenceExecutor>: Sequence will not be executed, because it's "
                           "already completed."));
        Q_EMIT Finished(ExecutionStatus::Success);
        return;
    }
    QStringList objectIds;
    downloads.Clear();
    for (const std::unique_ptr<IOperation>& operation : sequence->operations) {
        // The cap comes before the narrowing cast: 300 would otherwise wrap round to 44.
        connect(operation.get(), &IOperation::OperationProgressChanged, this, [this](uint progress) {
            OperationProgressChangedSlot(static_cast<uchar>(qMin(progress, 100U)));
        });
        IOperation* source = operation.get();
        downloads.Expect(source, static_cast<quint64>(operation->DownloadSize()));
        connect(source, &IOperation::DownloadProgress, this,
                [this, source](quint64 current, quint64 total, quint64 speed) {
                    ReportDownload(source, current, total, speed);
                });
        if (!operation->GetObjectId().isEmpty()) {
            objectIds.append(operation->GetObjectId());
        }
    }
    Q_EMIT SequenceReadyRun(objectIds);
    StartCollector();
    // The collector ends the run at once when it cannot start (downloads suppressed): nothing runs then.
    if (!rollbackMode) {
        ExecuteNext();
    }
}

void StandardSequenceExecutor::StartCollector()
{
    collector = std::make_unique<UnifiedPackageCollector>(downloadManager);
    UnifiedPackageCollector* packages = collector.get();
    connect(packages, &UnifiedPackageCollector::UnifiedPackageProcessed, this,
            &StandardSequenceExecutor::PackageChecked);
    connect(packages, &UnifiedPackageCollector::Finished, this,
            &StandardSequenceExecutor::PackageCollectorFinished);
    connect(packages, &UnifiedPackageCollector::DownloadProgress, this,
            [this, packages](quint64 current, quint64 total, quint64 speed) {
                ReportDownload(packages, current, total, speed);
            });
    connect(packages, &UnifiedPackageCollector::DownloadRetrying, this,
            &StandardSequenceExecutor::DownloadRetrying);
    connect(packages, &UnifiedPackageCollector::FileIntegrityCheckProgress, this,
            &StandardSequenceExecutor::FileIntegrityCheckProgress);
    connect(packages, &UnifiedPackageCollector::ConnectionError, this,
            &StandardSequenceExecutor::ConnectionError);
    connect(packages, &UnifiedPackageCollector::PayloadDownloadFailed, this,
            &StandardSequenceExecutor::PayloadDownloadFailed);
    // The signals are connected before this call, because the collector can report its end from
    // inside it.
    packages->Start(sequence->collectionRequests);
    // Whichever source reports first, the total already counts the others.
    downloads.Expect(packages, packages->ExpectedDownload());
}

void StandardSequenceExecutor::ReportDownload(const void* source, quint64 current, quint64 total,
                                              quint64 speed)
{
    const RunDownloadAmounts::Amounts all = downloads.Report(source, current, total, speed);
    Q_EMIT DownloadProgress(all.current, all.total, all.speed);
}

void StandardSequenceExecutor::StopCollector()
{
    if (collector) {
        collector->Stop();
    }
}

void StandardSequenceExecutor::ExecuteNext()
{
    // PackageChecked calls this for each good package, also while an earlier operation still runs;
    // that operation's end calls it again, so nothing is lost by returning here.
    if (inProgress) {
        Core::LogInfo(
            QStringLiteral("<StandardOperationsExecutor>: skip execution, another operation is already in "
                           "progress."));
        return;
    }
    if (rollbackMode) {
        Core::LogInfo(
            QStringLiteral("<StandardOperationsExecutor>: skip execution, the sequence is rolling back."));
        return;
    }
    if (IsPastEnd()) {
        throw Core::InvalidOperationException(outOfBounds);
    }
    IOperation& operation = Current();
    // The cursor stays on the waiting operation. The good report of its package sets CanExecute
    // and calls ExecuteNext again.
    if (!operation.CanExecute()) {
        Core::LogInfo(
            QStringLiteral("<StandardOperationsExecutor>: operation '%1' is not ready for execution.")
                .arg(operation.GetObjectId()));
        // A collector that has already ended will never report this package: waiting would never end.
        if (collectorFinished) {
            RollbackWaiting();
        } else {
            Q_EMIT WaitingForPackage(static_cast<uchar>(Progress()));
        }
        return;
    }
    InterruptTestHook::Reach(QStringLiteral("before:") + operation.GetType());
    // A step that no rollback undoes is the run's point of no return: a stop that came before it rolls back
    // what ran so far, and once it starts the run goes on to its end.
    if (pointOfNoReturn != nullptr && !operation.IsUndoneByRollback() && !pointOfNoReturn->Pass()) {
        Core::LogInfo(
            QStringLiteral("<StandardSequenceExecutor>: stopped before '%1', which cannot be rolled "
                           "back: start rollback.")
                .arg(operation.GetObjectId()));
        stopRequested.exchange(true);
        // Set before StopCollector: the collector answers a stop with Finished, and
        // PackageCollectorFinished would otherwise start a rollback of its own.
        rollbackMode = true;
        StopCollector();
        RollbackBeforeWaiting();
        return;
    }
    // A retry comes here while the links of the first attempt may still be there; without the cut
    // one Finished would be handled twice.
    disconnect(executeConnection);
    disconnect(relayConnection);
    executeConnection =
        connect(&operation, &IOperation::Finished, this, &StandardSequenceExecutor::OperationExecuteFinished);
    relayConnection =
        connect(&operation, &IOperation::ConnectionError, this, &StandardSequenceExecutor::ConnectionError);
    Core::LogUserInfo(QStringLiteral("Starting execution of operation '%1'.").arg(operation.GetObjectId()));
    std::shared_ptr<IInstallProgressInfo> progressInfo = operation.GetProgressInfo();
    if (auto* base = dynamic_cast<InstallProgressBase*>(progressInfo.get())) {
        base->SetProgress(static_cast<int>(Progress()));
    }
    // A step that only undoes on rollback does nothing now: showing its text would tell the user of work
    // that is not being done.
    if (!operation.RunsOnlyOnRollback()) {
        Q_EMIT OperationStarted(progressInfo, operation.IsRollbackDisabled());
    }
    // Both flags are set before Execute, since an operation may finish inside the call and its
    // handler clears them and goes on to the next one. Set afterwards, they would mark a finished
    // operation as running. For the same reason nothing follows the call.
    inProgress = true;
    executing = true;
    operation.Execute();
}

void StandardSequenceExecutor::RegisterFailedOperation(const IOperation& operation)
{
    const QString objectId = operation.GetObjectId();
    Core::Stat::RegField(
        {QStringLiteral("failedOperationId"), DataModel::Manifest::GetIdFromObjectId(objectId)});
    Core::Stat::RegField(
        {QStringLiteral("failedOperationVersion"), DataModel::Manifest::GetVersionFromObjectId(objectId)});
    Core::Stat::RegField({QStringLiteral("failedOperationObjectId"), objectId});
    Core::Stat::RegField({QStringLiteral("failedOperationType"), operation.GetType()});
    Core::Stat::RegField({QStringLiteral("failedOperationReason"), operation.GetFailureReason()});
}

void StandardSequenceExecutor::OperationExecuteFinished(OperationCompletionStatus completionStatus)
{
    disconnect(executeConnection);
    disconnect(relayConnection);
    executing = false;
    IOperation& operation = Current();
    InterruptTestHook::Reach(QStringLiteral("after:") + operation.GetType());
    Core::LogUserInfo(QStringLiteral("Operation '%1' execution is finished with status %2.")
                          .arg(operation.GetObjectId(), NameOf(completionStatus)));
    // Cleared before the next step is chosen, as both ExecuteNext and RollbackNext return at once
    // while inProgress is set.
    inProgress = false;
    switch (completionStatus) {
    case OperationCompletionStatus::Fail:
        Core::LogError(
            QStringLiteral("<StandardSequenceExecutor>: '%1' execution is failed. Rolling back all "
                           "previous operations.")
                .arg(operation.GetObjectId()));
        // Only a failure that itself turns the run back is recorded as its cause; one that comes
        // while a rollback is already due is left out.
        if (!rollbackMode) {
            RegisterFailedOperation(operation);
        }
        // Rollback is the result so far; OperationRollbackFinished changes it to Fail when an undo
        // fails, or to Cancel when a stop was requested.
        status = ExecutionStatus::Rollback;
        rollbackMode = true;
        StopCollector();
        // With nothing before it, the run ends here. Otherwise, if the third of three operations
        // fails, the cursor goes back to the second, and the second and first are undone in that
        // order.
        if (IsFirst()) {
            Core::LogInfo(QStringLiteral("First operation is failed, no need to rollback."));
            Q_EMIT Finished(status);
            return;
        }
        // The failed operation itself is not rolled back.
        StepBack();
        break;
    case OperationCompletionStatus::SuccessWithFail:
        // Unless a rollback replaces it, this result is kept to the end: a later Success does not
        // write status.
        status = ExecutionStatus::SuccessWithFail;
        break;
    case OperationCompletionStatus::Cancel:
        // A cancelled operation is taken on by the rollback connection of CancelCurrentOperation.
        return;
    case OperationCompletionStatus::Success:
        break;
    }
    // An operation that completed before the turn is undone first, as the cursor still stands on
    // it. After a failure the cursor has already moved back by one.
    if (rollbackMode || stopRequested.load()) {
        rollbackMode = true;
        Core::LogInfo(
            QStringLiteral("<StandardSequenceExecutor::OperationExecuteFinished>: start rollback."));
        StopCollector();
        RollbackNext();
        return;
    }
    StepForward();
    if (IsPastEnd()) {
        // A stop that came while the last operation ran still rolls the whole run back; after this the
        // run has completed and a stop changes nothing.
        if (pointOfNoReturn != nullptr && !pointOfNoReturn->Pass()) {
            // Puts the cursor back on the last operation; RollbackNext would throw at the end
            // position.
            StepBack();
            stopRequested.exchange(true);
            rollbackMode = true;
            Core::LogInfo(
                QStringLiteral("<StandardSequenceExecutor>: stopped before the end of the sequence: "
                               "start rollback."));
            StopCollector();
            RollbackNext();
            return;
        }
        Core::LogInfo(QStringLiteral("<StandardSequenceExecutor>: All operations are succeeded."));
        Q_EMIT Finished(status);
        return;
    }
    ExecuteNext();
}

void StandardSequenceExecutor::RollbackNext()
{
    if (inProgress) {
        Core::LogInfo(QStringLiteral(
            "StandardOperationsExecutor>: skip rollback, another operation is already in progress."));
        return;
    }
    if (IsPastEnd()) {
        throw Core::InvalidOperationException(outOfBounds);
    }
    IOperation& operation = Current();
    disconnect(rollbackConnection);
    rollbackConnection = connect(&operation, &IOperation::Finished, this,
                                 &StandardSequenceExecutor::OperationRollbackFinished);
    auto progressInfo = std::make_shared<InstallProgressBase>(QStringLiteral("Rolling back changes..."));
    progressInfo->SetProgress(static_cast<int>(Progress()));
    Core::LogUserInfo(QStringLiteral("Starting rollback of operation '%1'.").arg(operation.GetObjectId()));
    Q_EMIT OperationStarted(progressInfo, true);
    // executing stays false here, so CancelCurrentOperation leaves a running rollback alone.
    inProgress = true;
    operation.Rollback();
}

void StandardSequenceExecutor::OperationRollbackFinished(OperationCompletionStatus completionStatus)
{
    disconnect(rollbackConnection);
    Core::LogUserInfo(QStringLiteral("Operation '%1' rollback is finished with status %2.")
                          .arg(Current().GetObjectId(), NameOf(completionStatus)));
    inProgress = false;
    // A failed undo is remembered but does not end the rollback: the operations before it are
    // still undone.
    if (completionStatus == OperationCompletionStatus::Fail) {
        status = ExecutionStatus::Fail;
    }
    if (IsFirst()) {
        // Fail outranks the other results. Otherwise a requested stop gives Cancel, and a run that
        // turned back by itself gives Rollback.
        if (status != ExecutionStatus::Fail) {
            status = stopRequested.load() ? ExecutionStatus::Cancel : ExecutionStatus::Rollback;
        }
        Q_EMIT Finished(status);
        return;
    }
    StepBack();
    RollbackNext();
}

void StandardSequenceExecutor::PackageChecked(QString opId, QString objId,
                                              UnifiedPackageIntegrityStatus checkStatus)
{
    Core::LogInfo(
        QStringLiteral("<StandardOperationsExecutor>: Package '%1' of operation '%2' is checked. Status: %3.")
            .arg(objId, opId,
                 checkStatus == UnifiedPackageIntegrityStatus::Correct ? QStringLiteral("Correct")
                                                                       : QStringLiteral("Incorrect")));
    if (rollbackMode) {
        Core::LogInfo(
            QStringLiteral("<StandardOperationsExecutor>: Package check is ignored, because we are in "
                           "rollback stage."));
        return;
    }
    // A late report after the last operation has run changes nothing: the run is over.
    if (IsPastEnd()) {
        return;
    }
    IOperation* operation = operationsById.value(opId);
    if (operation == nullptr) {
        Core::LogWarning(QStringLiteral("No such operation id '%1'").arg(opId));
        return;
    }
    if (operation->GetObjectId() != objId) {
        Core::LogError(QStringLiteral("Object id '%1' is assigned to '%2', but '%3' is received from package "
                                      "collector.")
                           .arg(operation->GetObjectId(), opId, objId));
        RejectPackage(*operation);
        return;
    }
    if (checkStatus == UnifiedPackageIntegrityStatus::Correct) {
        Core::LogInfo(
            QStringLiteral(
                "<StandardOperationsExecutor>: integrity of '%1' is ok. Setting CanExecute to true.")
                .arg(objId));
        // The report may belong to a later operation than the current one. If B is checked before
        // A, B is only marked and ExecuteNext still finds A not ready; A's own report starts A,
        // and B follows without another report.
        operation->SetCanExecute(true);
        ExecuteNext();
        return;
    }
    Core::LogInfo(
        QStringLiteral("<StandardOperationsExecutor>: integrity of '%1' is incorrect. Enable rollback.")
            .arg(objId));
    Core::LogUserInterfaceError(QStringLiteral("Integrity check failed. It could happen for the following "
                                               "reasons:\n The corrupted or missing file in the "
                                               "package. Try to download full installer package again and "
                                               "restart installation.\n The corrupted data "
                                               "storage device on your machine. Please perform storage "
                                               "device health tests to rule out this reason. You "
                                               "may also refer to the installation guide for details."));
    RejectPackage(*operation);
}

void StandardSequenceExecutor::RejectPackage(IOperation& operation)
{
    operation.SetCanExecute(false);
    StopCollector();
    rollbackMode = true;
    if (inProgress) {
        // The running operation's end starts the rollback.
        RollbackNext();
        return;
    }
    RollbackBeforeWaiting();
}

void StandardSequenceExecutor::RollbackBeforeWaiting()
{
    if (IsFirst()) {
        Q_EMIT Finished(ExecutionStatus::Rollback);
        return;
    }
    StepBack();
    RollbackNext();
}

void StandardSequenceExecutor::PackageCollectorFinished(ExecutionStatus collectorStatus)
{
    Core::LogInfo(QStringLiteral("<StandardOperationsExecutor>: package collector finished. Status: %1.")
                      .arg(NameOf(collectorStatus)));
    // Noted even when the handler then returns. If A is running and B's package was never
    // reported, ExecuteNext reads this flag after A and rolls back instead of waiting for ever.
    collectorFinished = true;
    if (IsPastEnd() || rollbackMode ||
        (collectorStatus != ExecutionStatus::Cancel && Current().CanExecute())) {
        return;
    }
    if (collectorStatus == ExecutionStatus::Cancel) {
        Core::LogInfo(QStringLiteral("<StandardOperationsExecutor>: sequence execution is failed."));
    }
    if (!Current().CanExecute()) {
        RollbackWaiting();
        return;
    }
    // What gets here is a cancelled collector with a ready operation. If that operation is running
    // it is left to finish, and OperationExecuteFinished then starts the rollback.
    rollbackMode = true;
    if (inProgress) {
        return;
    }
    RollbackBeforeWaiting();
}

void StandardSequenceExecutor::RollbackWaiting()
{
    Core::LogInfo(QStringLiteral("<StandardOperationsExecutor>: payloads collector is finished, but current "
                                 "operation cannot be executed. Need to rollback."));
    rollbackMode = true;
    if (!inProgress) {
        RollbackBeforeWaiting();
    }
}

void StandardSequenceExecutor::OperationProgressChangedSlot(uchar progress)
{
    Q_EMIT OperationProgressChanged(progress);
}

void StandardSequenceExecutor::Stop()
{
    // The flag is atomic and set on the caller's thread, so an operation that ends before the
    // queued work runs already sees the stop. Stopping the collector makes it send Finished with
    // Cancel, and that is what turns a run that is only waiting for a package to its rollback. A
    // running operation is not interrupted here; CancelCurrentOperation does that.
    stopRequested.exchange(true);
    OnOwnThread([this] { StopCollector(); });
}

void StandardSequenceExecutor::CancelCurrentOperation()
{
    OnOwnThread([this] {
        // Only a running execution is cancelled: a run that has turned to rolling back meanwhile must not
        // be told of a second end of the step it rolls back.
        if (IsPastEnd() || !executing) {
            return;
        }
        disconnect(relayConnection);
        disconnect(rollbackConnection);
        // executeConnection was made earlier, so one Finished signal reaches
        // OperationExecuteFinished first. Its Cancel case returns without moving the cursor, and
        // OperationRollbackFinished then steps back, so the cancelled operation's own Rollback is
        // not called. The link is made before Stop, as the operation may finish inside that call.
        rollbackConnection = connect(&Current(), &IOperation::Finished, this,
                                     &StandardSequenceExecutor::OperationRollbackFinished);
        Current().Stop();
    });
}

void StandardSequenceExecutor::Resume()
{
    // Only the stop request is withdrawn; rollbackMode stays, so a run that has already turned
    // back goes on rolling back.
    stopRequested.exchange(false);
    OnOwnThread([this] {
        if (collector) {
            collector->Resume();
        }
    });
}

void StandardSequenceExecutor::RetryCurrentOperation()
{
    OnOwnThread([this] {
        if (IsPastEnd()) {
            return;
        }
        // An operation that has not reported its end still has inProgress set, and ExecuteNext
        // would turn the retry away.
        inProgress = false;
        Current().SetExecuted(false);
        ExecuteNext();
    });
}

} // namespace BramoInstaller::InstallClient
