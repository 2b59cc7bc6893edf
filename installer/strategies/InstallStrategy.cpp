#include "installer/strategies/InstallStrategy.h"

#include "core/cachedb/SessionId.h"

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
                 sequenceCreator.CreateModifySequence(sequence, graph, package);
             },
             true});
    });
}

void InstallStrategy::Stop()
{
    RequestStop();
}

void InstallStrategy::Resume()
{
    RequestResume();
}

void InstallStrategy::ExecutorFinished(ExecutionStatus status)
{
    Finish(Texts(), status);
}

} // namespace BramoInstaller::InstallClient::InstallerState
