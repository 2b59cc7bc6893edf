/*
 * Deletes the JSON file whose name is derived from the session id and reports the result through
 * the Finished signal. A file that is not there counts as success, so only a delete that fails
 * ends in Fail.
 */
#include "installer/operations/PrepareOperation.h"

#include "core/cachedb/SessionId.h"
#include "core/log/Log.h"
#include "core/utils/PathUtils.h"
#include "installer/operations/InstallProgressBase.h"

#include <QFile>

namespace BramoInstaller::InstallClient::Operations {

PrepareOperation::PrepareOperation(const QString& id, const QString& name) : IOperation(id), name(name) {}

QString PrepareOperation::GetId() const
{
    return QStringLiteral("prepare.operation.%1").arg(sessionId);
}

std::unique_ptr<IInstallProgressInfo> PrepareOperation::GetProgressInfo() const
{
    return std::make_unique<InstallProgressBase>(name);
}

void PrepareOperation::DoExecute()
{
    Core::LogInfo(QStringLiteral("<PrepareOperation> PrepareOperation '%1' launched").arg(sessionId));
    const QString fileName =
        QStringLiteral("%1.json").arg(PackageManagerCommon::GetSessionManifestObjectId(sessionId));
    // With no log folder the bare file name is used, which Qt resolves against the current
    // directory of the process.
    const QString file = logFolder.isEmpty() ? fileName : Core::Utils::CombinePaths(logFolder, fileName);
    if (!QFile::exists(file)) {
        Core::LogInfo(
            QStringLiteral("<PrepareOperation> Session manifest file '%1' doesn't exists").arg(file));
        Q_EMIT Finished(OperationCompletionStatus::Success);
        return;
    }
    if (QFile::remove(file)) {
        Q_EMIT Finished(OperationCompletionStatus::Success);
        return;
    }
    // Slots connected directly to Finished run inside this emit, so they are done before the error
    // line is logged.
    Q_EMIT Finished(OperationCompletionStatus::Fail);
    Core::LogError(QStringLiteral("<PrepareOperation> Session manifest file '%1' was not deleted").arg(file));
}

} // namespace BramoInstaller::InstallClient::Operations
