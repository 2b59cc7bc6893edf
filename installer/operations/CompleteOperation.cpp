/*
 * Runs the package manager's complete-session action as a child process and turns its exit into a
 * completion status. The onExecution flag picks the one direction, execute or rollback, in which
 * the process is launched; the other direction reports success at once. ExecuteOperation builds
 * the arguments and launches, and the rest happens later, when the exit callback leads through
 * ProcessFinished to HandleExit. Results such as restartRequired and failureReason are stored
 * before Finished is emitted, so that its receivers can read them.
 */
#include "installer/operations/CompleteOperation.h"

#include "core/cachedb/SessionId.h"
#include "core/commandline/CommandLineBuilder.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "installer/operations/InstallProgressBase.h"
#include "installer/operations/InterruptTestHook.h"
#include "installer/operations/PackageManagerExit.h"
#include "installer/operations/PackageManagerLauncher.h"

namespace BramoInstaller::InstallClient::Operations {

CompleteOperation::CompleteOperation(const QString& id, const QString& name, bool warnOnly, bool onExecution,
                                     bool reportDuration)
    : IOperation(id), name(name), warnOnly(warnOnly), onExecution(onExecution), reportDuration(reportDuration)
{
    timer.SetName(type);
}

std::unique_ptr<IInstallProgressInfo> CompleteOperation::GetProgressInfo() const
{
    return std::make_unique<InstallProgressBase>(name);
}

void CompleteOperation::DoExecute()
{
    if (onExecution) {
        ExecuteOperation();
    } else {
        // Emitted before DoExecute returns, so whoever waits for Finished must be connected before
        // the call.
        Q_EMIT Finished(OperationCompletionStatus::Success);
    }
}

void CompleteOperation::DoRollback()
{
    if (!onExecution) {
        ExecuteOperation();
    } else {
        Q_EMIT Finished(OperationCompletionStatus::Success);
    }
}

void CompleteOperation::ExecuteOperation()
{
    Core::LogInfo(QStringLiteral("Complete installation of '%1'.").arg(GetId()));
    Core::CommandLine::CommandLineBuilder builder;
    builder.SetAction(QStringLiteral("complete-session"));
    if (!sessionId.isEmpty()) {
        builder.SetSession(sessionId);
    }
    // Without a main log there is no folder to name; the option without its value would fail the run.
    if (!logFolder.isEmpty()) {
        builder.SetLogDir(logFolder);
    }
    const QStringList arguments = builder.ToArgumentList(false);
    // The arguments are joined with spaces for reading only; the process receives the list, in
    // which an argument may itself contain spaces.
    Core::LogInfo(
        QStringLiteral("<CompleteOperation> CompleteOperation '%1', launched '%2' with parameters '%3'")
            .arg(PackageManagerCommon::GetSessionManifestObjectId(sessionId), packageManagerPath,
                 arguments.join(QLatin1Char(' '))));
    // Clears the answer of an earlier run, so a launch that fails does not repeat an old restart
    // request.
    restartRequired = false;
    // The timer starts from the launcher's callback, which keeps the building of the arguments out
    // of the measured time. Both callbacks capture this without owning it, so they are valid only
    // while the operation lives.
    const bool started = PackageManagerLauncher::LaunchFor(
        *this, process, arguments, processOutput, [this](QProcess&) { timer.StartTimer(); },
        [this](int exitCode, QProcess::ExitStatus status) { ProcessFinished(exitCode, status); });
    // With no process there is no exit to wait for, so the failure has to be reported here.
    if (!started) {
        Q_EMIT Finished(OperationCompletionStatus::Fail);
        return;
    }
    InterruptTestHook::Reach(QStringLiteral("during:complete"));
}

void CompleteOperation::ProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    RunGuarded([this, exitCode, exitStatus] { HandleExit(exitCode, exitStatus); });
}

void CompleteOperation::HandleExit(int exitCode, QProcess::ExitStatus exitStatus)
{
    Core::LogInfo(QStringLiteral("Complete session process finished with status %1 and exit code %2.")
                      .arg(static_cast<int>(exitStatus))
                      .arg(exitCode));
    // The order matters: the duration is read after the timer is finished and before it is reset.
    // It is registered ahead of the verdict, so failed runs are counted too.
    timer.FinishTimer();
    if (reportDuration) {
        Core::Stat::RegField(
            {QStringLiteral("completeSessionDuration"), QString::number(timer.GetExecutionTimeSec())});
    }
    timer.Reset();
    const PackageManagerExit exit = PackageManagerExit::From(exitCode, exitStatus);
    // Taken over before the failure test, so a failed run can ask for a restart as well.
    restartRequired = exit.restartRequired;
    if (!exit.failed) {
        Q_EMIT Finished(OperationCompletionStatus::Success);
        return;
    }
    QString text = warnOnly
                       ? QStringLiteral("Product configuration is not finished successfully. Integration in "
                                        "IDE(s) might be in incomplete state or custom post-install/remove "
                                        "actions might fail.")
                       : QStringLiteral("Failed to install the product. An error occurred during IDE "
                                        "integration or post-install/remove actions execution.");
    // The output is added only when there is some, which avoids an empty details line at the end
    // of the message.
    if (!processOutput.isEmpty()) {
        text += QStringLiteral("\nDetails: ") + processOutput;
    }
    failureReason = exit.failureReason;
    // The same failed exit has two outcomes: with warnOnly the user gets a warning and the
    // operation counts as SuccessWithFail, otherwise an error is shown and it counts as Fail.
    if (warnOnly) {
        Core::LogUserWarning(text);
        Q_EMIT Finished(OperationCompletionStatus::SuccessWithFail);
    } else {
        Core::Log::LogUserInterfaceError(text);
        Q_EMIT Finished(OperationCompletionStatus::Fail);
    }
}

} // namespace BramoInstaller::InstallClient::Operations
