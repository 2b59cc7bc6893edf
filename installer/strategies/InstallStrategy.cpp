#include "installer/strategies/InstallStrategy.h"

#include "core/cachedb/SessionId.h"
#include "core/log/Log.h"
#include "installer/operations/ISequenceExecutor.h"

namespace BramoInstaller::InstallClient::InstallerState {

namespace {

const BaseStrategy::FinishTexts& Texts()
{
    static const BaseStrategy::FinishTexts texts{
        QStringLiteral("Install execution - finished."),
        QStringLiteral("Install sequence execution is completed successfully."),
        QStringLiteral("Install sequence execution status: %1")};
    return texts;
}

} // namespace

void InstallStrategy::Execute()
{
    Guarded([this] {
        ExecuteInstallLike(
            {Core::InstallMode::Install,
             QStringLiteral("Start install/modify execution. Apply prerequisites filter."),
             QStringLiteral(".before_install"),
             QStringLiteral(
                 "After applying install condition filter, root node is deselected. Nothing to install."),
             QStringLiteral("Generate install/modify sequence."),
             QStringLiteral("Failed to generate install/modify sequence, reason '%1'."),
             QStringLiteral("Start install/modify sequence execution."),
             [this](OperationsSequence& sequence) {
                 sequenceCreator.installSessionId = PackageManagerCommon::GenerateSessionId();
                 sequenceCreator.rollbackSessionId = PackageManagerCommon::GenerateSessionId();
                 sequenceCreator.removeSessionId = PackageManagerCommon::GenerateSessionId();
                 sequenceCreator.SetCacheDatabase(cacheDatabase);
                 sequenceCreator.CreateModifySequence(sequence, graph, package);
             },
             true});
    });
}

void InstallStrategy::Stop()
{
    stopRequested.exchange(true);
    if (executor) {
        executor->Stop();
    }
}

void InstallStrategy::Resume()
{
    stopRequested.exchange(false);
    if (executor) {
        executor->Resume();
    }
}

void InstallStrategy::ExecutorFinished(ExecutionStatus status)
{
    LogFinished(Texts());
    if (status != ExecutionStatus::Success) {
        CompleteFailure(Texts(), status);
        return;
    }
    Core::LogUserInfo(Texts().succeeded);
    CompleteSuccess();
}

} // namespace BramoInstaller::InstallClient::InstallerState
