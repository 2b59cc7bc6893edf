#pragma once

#include "core/manifest/CheckSum.h"
#include "core/utils/ExecutionTimer.h"
#include "installer/operations/IInstallProgressInfo.h"
#include "installer/operations/OperationCompletionStatus.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace BramoInstaller::InstallClient::Operations {

/// One step of an installation run that is executed once and may be rolled back when a later step fails:
/// a package operation, the session completion, the preparation, a location protection, a state write or a
/// download. It carries the step's identity, the settings of every step that starts the package manager,
/// the run-once guard, progress counters and the reason of a failure.
///
/// Contract with the executor: each Execute and each Rollback ends with exactly one Finished (at once or
/// later from a slot), unless the step reports ConnectionError and waits to be executed again after the
/// executor cleared the executed flag. A step whose work throws still reports Finished(Fail) once, so no
/// exception leaves Execute or Rollback. Steps live on the engine's worker thread.
class IOperation : public QObject
{
    Q_OBJECT

public:
    explicit IOperation(const QString& id);
    ~IOperation() override;

    bool CanExecute() const { return canExecute; }
    void SetCanExecute(bool value) { canExecute = value; }
    bool IsExecuted() const { return executed; }
    void SetExecuted(bool value) { executed = value; }
    bool IsRollbackSkipped() const { return skipRollback; }
    void SetSkipRollback(bool value) { skipRollback = value; }
    QString GetSessionId() const { return sessionId; }
    void SetSessionId(const QString& id) { sessionId = id; }
    QString GetPackageManagerPath() const { return packageManagerPath; }
    /// Stored as an absolute path.
    void SetPackageManagerPath(const QString& path);
    QList<DataModel::CheckSum> GetPackageManagerChecksums() const { return packageManagerChecksums; }
    void SetPackageManagerChecksums(const QList<DataModel::CheckSum>& checksums);
    QString GetLogFolder() const { return logFolder; }
    QString GetInstanceId() const { return instanceId; }
    void SetInstanceId(const QString& id) { instanceId = id; }
    bool IsRollbackDisabled() const { return disableRollback; }
    QString GetType() const { return type; }
    /// An empty text keeps the current type.
    void SetType(const QString& value);
    QString GetFailureReason() const { return failureReason; }
    /// current + step, at most the maximum.
    quint32 AdvanceProgress();

public Q_SLOTS:
    /// Runs DoExecute once; a second call logs a warning and does nothing.
    virtual void Execute();
    /// With skip rollback set only logs and reports Success; else runs DoRollback (default: Success).
    virtual void Rollback();
    virtual void Stop();
    void OperationProgressChangedSlot(uint progress);

public:
    virtual QString GetId() const;
    virtual QString GetObjectId() const;
    virtual void SetObjectId(const QString& id);
    virtual QString GetDescription() const;
    /// A new record each call; the caller owns it and sets its percentage.
    virtual std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const = 0;
    virtual QString GetName() const = 0;
    /// Does its work only when the run is rolled back; going forward it only reports success.
    virtual bool RunsOnlyOnRollback() const { return false; }
    /// False for a step whose work no rollback undoes (a removal): once it starts, the run can only go on
    /// to its end.
    virtual bool IsUndoneByRollback() const { return true; }
    /// The bytes the step downloads itself, beside the package collector's, known before it runs; its
    /// DownloadProgress reports them as they come.
    virtual qint64 DownloadSize() const { return 0; }

Q_SIGNALS:
    void Finished(BramoInstaller::InstallClient::Operations::OperationCompletionStatus status);
    void ConnectionError();
    void OperationProgressChanged(uint progress);
    void DownloadProgress(quint64 current, quint64 total, quint64 speed);

protected:
    virtual void DoExecute() = 0;
    virtual void DoRollback();
    /// Whether Finished was emitted since the current Execute or Rollback began.
    bool IsFinishReported() const { return finishReported; }
    /// Reports Fail for a step whose work threw before it reported anything (the message goes to the log).
    void FinishAfterException(const QString& message);

    QString id;
    QString objectId;
    bool canExecute = false;
    bool executed = false;
    bool skipRollback = false;
    QString sessionId;
    QString packageManagerPath;
    QList<DataModel::CheckSum> packageManagerChecksums;
    QString logFolder;
    QString instanceId;
    quint32 progressCurrent = 0;
    qint32 progressStep = 0;
    quint32 progressMaximum = 100;
    quint32 progressMinimum = 0;
    QString processOutput;
    bool disableRollback = false;
    QString type = QStringLiteral("unknown");
    Core::Utils::ExecutionTimer timer{QStringLiteral("IOperation")};
    QString failureReason;

    /// Runs a piece of the step's work (also from a slot) so that an exception from it becomes one
    /// Finished(Fail) when nothing was reported yet, and never reaches the event loop.
    void RunGuarded(const std::function<void()>& work);

private:
    bool finishReported = false;
};

} // namespace BramoInstaller::InstallClient::Operations
