/*
 * Takes one ProtectedFolder through both directions: DoExecute creates and protects it, and
 * DoRollback removes it if it was created. The created flag lives in that folder object, so the
 * rollback has to run on the same instance that executed.
 */
#include "installer/operations/ProtectDownloadLocationOperation.h"

#include "core/log/Log.h"
#include "installer/operations/InstallProgressBase.h"

namespace BramoInstaller::InstallClient::Operations {

ProtectDownloadLocationOperation::ProtectDownloadLocationOperation(const QString& id, const QString& name,
                                                                   const QString& folder)
    : IOperation(id), name(name), downloadFolder{folder}
{
}

std::unique_ptr<IInstallProgressInfo> ProtectDownloadLocationOperation::GetProgressInfo() const
{
    return std::make_unique<InstallProgressBase>(name);
}

void ProtectDownloadLocationOperation::DoExecute()
{
    Core::LogInfo(
        QStringLiteral("<ProtectDownloadLocationOperation> ProtectDownloadLocationOperation launched"));
    const bool ok = downloadFolder.Protect(QStringLiteral("download location"));
    // A folder that cannot be created or protected gives SuccessWithFail, not Fail, so this step
    // does not report an outright failure.
    Q_EMIT Finished(ok ? OperationCompletionStatus::Success : OperationCompletionStatus::SuccessWithFail);
}

void ProtectDownloadLocationOperation::DoRollback()
{
    Core::LogInfo(QStringLiteral("<ProtectDownloadLocationOperation> Rollback started"));
    downloadFolder.RemoveIfCreated(QStringLiteral("Removing created download directory '%1', if its empty"));
    Q_EMIT Finished(OperationCompletionStatus::Success);
    Core::LogInfo(QStringLiteral("<ProtectDownloadLocationOperation> Rollback finished"));
}

} // namespace BramoInstaller::InstallClient::Operations
