/*
 * Runs a step's work so that its end is reported and exceptions from the work are caught. Execute
 * and Rollback clear finishReported and pass DoExecute or DoRollback to RunGuarded; the
 * constructor's connection sets the flag on each Finished, and FinishAfterException reads it to
 * decide whether Fail must still be emitted. Derived steps that continue in a slot need RunGuarded
 * there too.
 */
#include "installer/operations/IOperation.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "installer/operations/IInstallProgressInfo.h"

#include <QFileInfo>

#include <exception>

namespace BramoInstaller::InstallClient::Operations {

namespace {

QString MainLogFolder()
{
    const QString path = Core::Log::GetLogFilePath(false);
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

} // namespace

// The log folder is read once, here, so a log file chosen later does not change it. The object id
// equals the id until SetObjectId replaces it.
IOperation::IOperation(const QString& id) : id(id), objectId(id), logFolder(MainLogFolder())
{
    // A direct connection sees every report the moment it is emitted, whichever code emits it.
    connect(
        this, &IOperation::Finished, this, [this] { finishReported = true; }, Qt::DirectConnection);
}

IOperation::~IOperation() = default;

void IOperation::SetPackageManagerPath(const QString& path)
{
    // Resolved against the current directory at this moment, so a later change of directory does
    // not alter which file is meant.
    packageManagerPath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

void IOperation::SetPackageManagerChecksums(const QList<DataModel::CheckSum>& checksums)
{
    packageManagerChecksums = checksums;
}

void IOperation::SetType(const QString& value)
{
    if (!value.isEmpty()) {
        type = value;
    }
}

quint32 IOperation::AdvanceProgress()
{
    // Added in 64 bits because the step is signed and the counter is not. With a maximum of 100,
    // 95 + 10 ends at 100, and 5 - 10 ends at 0 instead of wrapping round.
    const qint64 next = static_cast<qint64>(progressCurrent) + progressStep;
    progressCurrent = next > progressMaximum ? progressMaximum : static_cast<quint32>(qMax<qint64>(next, 0));
    return progressCurrent;
}

void IOperation::Execute()
{
    if (executed) {
        Core::LogWarning(QStringLiteral("Operation is already executed."));
        return;
    }
    // Set before the work starts, so a call made from within DoExecute is refused too.
    // SetExecuted(false) allows another run.
    executed = true;
    finishReported = false;
    RunGuarded([this] { DoExecute(); });
}

void IOperation::Rollback()
{
    // Execute has usually left the flag set; without this reset a rollback that throws would
    // report nothing.
    finishReported = false;
    if (skipRollback) {
        Core::LogInfo(QStringLiteral("Skipping rolling back of '%1'.").arg(GetId()));
        Q_EMIT Finished(OperationCompletionStatus::Success);
        return;
    }
    RunGuarded([this] { DoRollback(); });
}

void IOperation::DoRollback()
{
    Q_EMIT Finished(OperationCompletionStatus::Success);
}

// By default a stop request is ignored and the step runs to its end.
void IOperation::Stop() {}

QString IOperation::GetId() const
{
    return id;
}

QString IOperation::GetObjectId() const
{
    return objectId;
}

void IOperation::SetObjectId(const QString& value)
{
    objectId = value;
}

QString IOperation::GetDescription() const
{
    return QString();
}

void IOperation::OperationProgressChangedSlot(uint progress)
{
    Q_EMIT OperationProgressChanged(progress);
}

void IOperation::FinishAfterException(const QString& message)
{
    Core::LogError(QStringLiteral("Exception occurred during operation '%1': '%2'").arg(GetId(), message));
    // A more precise reason set by the step before it threw is kept.
    if (failureReason.isEmpty()) {
        failureReason = QStringLiteral("UnhandledException");
    }
    // The work may throw after it has emitted Finished; a second report would break the rule of
    // one per run.
    if (!finishReported) {
        Q_EMIT Finished(OperationCompletionStatus::Fail);
    }
}

void IOperation::RunGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Core::CoreException& exception) {
        FinishAfterException(exception.GetMessage());
    } catch (const std::exception& exception) {
        FinishAfterException(QString::fromLocal8Bit(exception.what()));
    } catch (...) {
        // Covers thrown values that belong to neither exception type above.
        FinishAfterException(QStringLiteral("unknown exception"));
    }
}

} // namespace BramoInstaller::InstallClient::Operations
