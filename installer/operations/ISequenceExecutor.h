#pragma once

#include "installer/engine/InstallerEnums.h"
#include "installer/operations/IInstallProgressInfo.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace BramoInstaller::InstallClient {

/// Runs one operations sequence for a strategy and reports through its signals. Start is called once;
/// Stop, CancelCurrentOperation, Resume and RetryCurrentOperation may come from another thread.
class ISequenceExecutor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISequenceExecutor() override = default;

public Q_SLOTS:
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void CancelCurrentOperation() = 0;
    virtual void Resume() = 0;
    virtual void RetryCurrentOperation() = 0;

Q_SIGNALS:
    void Finished(BramoInstaller::InstallClient::ExecutionStatus status);
    /// An operation starts executing (with its own disable-rollback flag) or rolling back (true).
    void OperationStarted(std::shared_ptr<BramoInstaller::InstallClient::IInstallProgressInfo> progressInfo,
                          bool disableRollback);
    void OperationProgressChanged(uchar progress);
    /// The next operation waits for its package to be checked or downloaded; progress is the share of the
    /// operations done.
    void WaitingForPackage(uchar progress);
    void DownloadProgress(quint64 current, quint64 total, quint64 speed);
    /// A failed payload download is being tried again.
    void DownloadRetrying();
    /// Once, at Start: the object ids of the operations that have one, in execution order.
    void SequenceReadyRun(QStringList operationIds);
    void FileIntegrityCheckProgress(QString filePath, int progress);
    void ConnectionError();
    void PayloadDownloadFailed(QString url, int httpStatus = 0);
};

} // namespace BramoInstaller::InstallClient
