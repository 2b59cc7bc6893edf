#include "installer/strategies/RemoveStrategy.h"

#include "core/cachedb/SessionId.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/utils/FileRemover.h"
#include "core/utils/PathUtils.h"
#include "installer/graph/GraphDumps.h"
#include "installer/operations/ISequenceExecutor.h"
#include "installer/packages/Package.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient::InstallerState {

namespace {

const BaseStrategy::FinishTexts& Texts()
{
    static const BaseStrategy::FinishTexts texts{
        QStringLiteral("Remove execution - finished."),
        QStringLiteral(
            "Remove sequence execution is completed successfully. Remove installer cache of the package."),
        QStringLiteral("Remove sequence execution status: %1")};
    return texts;
}

} // namespace

void RemoveStrategy::Execute()
{
    Guarded([this] {
        RequireGraph();
        DumpGraphToDotFile(graph, QStringLiteral(".before_remove"));
        DumpGraphState(graph, true);
        Core::LogInfo(QStringLiteral("Start remove execution. Generate remove sequence."));
        auto sequence = std::make_unique<OperationsSequence>();
        sequenceCreator.removeSessionId = PackageManagerCommon::GenerateSessionId();
        try {
            sequenceCreator.CreateRemoveSequence(*sequence, graph);
        } catch (const Core::CoreException& exception) {
            Core::LogError(QStringLiteral("Failed to generate remove sequence, reason '%1'.")
                               .arg(exception.GetMessage()));
            Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
            return;
        }
        if (stopRequested.load()) {
            Q_EMIT ExecutionCompleted(ExecutionStatus::Cancel);
            return;
        }
        CreateExecutor(std::move(sequence), true);
        Core::LogUserInfo(QStringLiteral("Start remove sequence execution."));
        if (!PrepareFolder(downloadCacheLocation,
                           QStringLiteral("Failed to create downloadCacheLocation: '%1'."))) {
            return;
        }
        StartExecutor();
    });
}

void RemoveStrategy::Stop()
{
    RequestStop();
}

void RemoveStrategy::ExecutorFinished(ExecutionStatus status)
{
    LogFinished(Texts());
    if (status != ExecutionStatus::Success) {
        CompleteFailure(Texts(), status);
        return;
    }
    Core::LogUserInfo(Texts().succeeded);
    if (package) {
        const QString cacheFolder =
            QFileInfo(Core::Utils::CombinePaths(installerCacheLocation, package->GetObjectId()))
                .absoluteFilePath();
        Core::LogInfo(QStringLiteral("Removing cache dir: '%1'.").arg(cacheFolder));
        try {
            Core::Utils::FileRemover remover(cacheFolder, {}, 1);
            remover.Remove();
        } catch (const Core::CoreException& exception) {
            Core::LogWarning(QStringLiteral("Exception occured during removal of installer cache: '%1'")
                                 .arg(exception.GetMessage()));
        }
    }
    CompleteSuccess();
}

} // namespace BramoInstaller::InstallClient::InstallerState
