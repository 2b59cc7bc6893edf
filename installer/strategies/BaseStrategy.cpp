/*
 * Carries the part of a run that strategies share: it prepares the graph, builds the operation
 * sequence, starts an executor for it and reports the end. ExecuteInstallLike is the main path;
 * after StartExecutor the run goes on through the executor's signals, which are relayed or, for
 * Finished, passed to ExecutorFinished. Stop and resume requests act on pointOfNoReturn, the
 * stopRequested flag and the current executor. The executor frees itself on Finished, so an exit
 * before its start has to delete it and emit the failure. Values given through the setters must be
 * in place before the run that uses them.
 */
#include "installer/strategies/BaseStrategy.h"

#include "core/exception/CoreException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "core/manifest/PreRequisites.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"
#include "installer/filters/PreRequisitesFilter.h"
#include "installer/graph/GraphDumps.h"
#include "installer/operations/ExecutionStatusNames.h"
#include "installer/operations/InstallProgressBase.h"
#include "installer/operations/InterruptTestHook.h"
#include "installer/operations/StandardSequenceExecutor.h"
#include "installer/packages/Package.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient::InstallerState {

BaseStrategy::BaseStrategy() : timer(QStringLiteral("BaseStrategy")) {}

BaseStrategy::~BaseStrategy() = default;

void BaseStrategy::SetDownloadManager(Core::DownloadManager::IDownloadManager* value)
{
    downloadManager = value;
}

void BaseStrategy::SetCacheLocations(const QString& installerCache, const QString& downloadCache)
{
    // Kept here as well as passed on, because CreateInstallerCache and the download folder check
    // use these folders directly, outside the sequence.
    installerCacheLocation = installerCache;
    downloadCacheLocation = downloadCache;
    sequenceCreator.SetCacheLocations(installerCache, downloadCache);
}

void BaseStrategy::SetPackageCacheLocation(const QString& packageCache)
{
    sequenceCreator.SetPackageCacheLocation(packageCache);
}

void BaseStrategy::SetInstanceId(const QString& value)
{
    instanceId = value;
    sequenceCreator.SetInstanceId(value);
}

void BaseStrategy::SetPackage(Package* value)
{
    package = value;
    sequenceCreator.SetPackage(value);
}

void BaseStrategy::SetIgnoreErrors(bool ignoreErrors)
{
    sequenceCreator.SetIgnoreErrors(ignoreErrors);
}

void BaseStrategy::SetGraph(ComponentGraph* value)
{
    graph = value;
}

void BaseStrategy::SetInstallerId(const QString& id)
{
    installerId = id;
    sequenceCreator.SetInstallerId(id);
}

void BaseStrategy::SetProxy(Proxy* proxy)
{
    sequenceCreator.SetProxy(proxy);
}

void BaseStrategy::SetPackageManagerPath(const QString& path)
{
    sequenceCreator.SetPackageManagerPath(path);
}

void BaseStrategy::SetPackageManagerChecksums(const QList<DataModel::CheckSum>& checksums)
{
    sequenceCreator.SetPackageManagerChecksums(checksums);
}

void BaseStrategy::SetCacheDatabase(PackageManagerCommon::DB::CacheDatabase* database)
{
    sequenceCreator.SetCacheDatabase(database);
}

// Turns a CoreException from the work into an ended run, so that listeners still get
// ExecutionCompleted. The delete does nothing when there is no executor, and a deleted executor
// takes its signal connections with it. Other exception types pass through.
void BaseStrategy::Guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Core::CoreException& exception) {
        Core::LogError(exception.GetMessage());
        delete executor.data();
        Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
    }
}

void BaseStrategy::ExecuteInstallLike(const InstallLikeRun& run)
{
    // Throws before anything is logged or emitted; the steps below use the graph's root without
    // checking it again.
    RequireGraph();
    Core::LogInfo(run.startText);
    DataModel::PreRequisites noPreRequisites;
    PreRequisitesFilter installConditions(graph, graph->root->metaVariables.get(), run.filterMode,
                                          PreRequisitesFilter::InstallationConditions, noPreRequisites,
                                          nullptr);
    // The filter can deselect the root, so it must run before the check below. The dumps stand
    // between the two so that they also show a graph whose run is refused.
    installConditions.Execute();
    DumpGraphToDotFile(graph, run.dumpSuffix);
    DumpGraphState(graph, true);
    if (graph->root->selectionState != ComponentData::Selected) {
        // The reason the run ends: the console and the failure page show it, not only the log.
        Core::LogUserInterfaceError(run.rootDeselectedText);
        Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
        return;
    }

    Core::LogInfo(run.generateText);
    auto sequence = std::make_unique<OperationsSequence>();
    // This run has no executor yet, so a failure only has to be reported; the unfinished sequence
    // is freed by its unique_ptr.
    try {
        run.build(*sequence);
    } catch (const Core::CoreException& exception) {
        Core::LogError(run.generateFailedFormat.arg(exception.GetMessage()));
        Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
        return;
    }
    // A stop that came while the sequence was being built had no executor of this run to go to and
    // left only the flag, which is honoured here.
    if (stopRequested.load()) {
        Q_EMIT ExecutionCompleted(ExecutionStatus::Cancel);
        return;
    }

    CreateExecutor(std::move(sequence), true);
    try {
        CreateInstallerCache();
    } catch (const Core::CoreException& exception) {
        // A cache that cannot be laid is a failure of the run, not a choice of the user.
        Core::LogError(
            QStringLiteral("Failed to create installer cache of the package in '%1', before sequence "
                           "execution start, reason: '%2'.")
                .arg(installerCacheLocation, exception.GetMessage()));
        // The executor has not been started, so its deletion on Finished cannot be waited for.
        delete executor.data();
        Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
        return;
    }
    PlaceUserLogInInstallerCache();
    Core::LogUserInfo(run.executeText);
    // The relays are connected before StartExecutor, since a signal emitted ahead of its
    // connection is lost.
    RelayIntegrityAndConnection();
    RelayReadyToStart();
    if (run.relayProgress) {
        connect(executor, &ISequenceExecutor::OperationProgressChanged, this,
                &IInstallStrategy::OperationProgressChanged);
    }
    // When the answer is false, PrepareFolder has already deleted the executor and emitted Fail;
    // reporting again here would end the run twice.
    if (!PrepareFolder(downloadCacheLocation,
                       QStringLiteral("Failed to create downloadCacheLocation: '%1'."))) {
        return;
    }
    StartExecutor();
}

void BaseStrategy::RequireGraph() const
{
    if (!graph || !graph->root) {
        throw Core::InvalidOperationException(
            QStringLiteral("Strategy execution is invoked with uninitialized components graph."));
    }
}

void BaseStrategy::CreateExecutor(std::unique_ptr<OperationsSequence> sequence, bool completesTheRun)
{
    auto* standard = new StandardSequenceExecutor(std::move(sequence), downloadManager);
    // An executor whose sequence does not complete the run gets null, so it cannot move this run's
    // point of no return and shut out later stops.
    standard->SetPointOfNoReturn(completesTheRun ? &pointOfNoReturn : nullptr);
    executor = standard;
    connect(executor, &ISequenceExecutor::DownloadProgress, this, &IInstallStrategy::DownloadProgress);
    connect(executor, &ISequenceExecutor::DownloadRetrying, this, &IInstallStrategy::DownloadRetrying);
    connect(executor, &ISequenceExecutor::OperationStarted, this, &IInstallStrategy::OperationStarted);
    connect(executor, &ISequenceExecutor::WaitingForPackage, this, &IInstallStrategy::WaitingForPackage);
    connect(executor, &ISequenceExecutor::Finished, this,
            [this](ExecutionStatus status) { ExecutorFinished(status); });
    // The deletion is deferred to the event loop, so ExecutorFinished can still use the executor
    // although both hang on the same signal.
    connect(executor, &ISequenceExecutor::Finished, executor, &QObject::deleteLater);
}

void BaseStrategy::RelayIntegrityAndConnection()
{
    connect(executor, &ISequenceExecutor::FileIntegrityCheckProgress, this,
            &IInstallStrategy::FileIntegrityCheckProgress);
    connect(executor, &ISequenceExecutor::ConnectionError, this, &IInstallStrategy::ConnectionError);
    connect(executor, &ISequenceExecutor::PayloadDownloadFailed, this,
            &IInstallStrategy::PayloadDownloadFailed);
}

void BaseStrategy::RelayReadyToStart()
{
    connect(executor, &ISequenceExecutor::SequenceReadyRun, this, &IInstallStrategy::ReadyToStart);
}

bool BaseStrategy::PrepareFolder(const QString& path, const QString& errorFormat)
{
    // The path check comes first and short-circuits, so a rejected path is not created. Either
    // failure ends the run here, and the caller only has to return.
    if (Core::Utils::IsPathMaliciousRecursive(path) || !Core::Utils::CreateProtectedDirectory(path, false)) {
        Core::LogError(errorFormat.arg(path));
        delete executor.data();
        Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
        return false;
    }
    return true;
}

void BaseStrategy::StartExecutor()
{
    timer.StartTimer();
    executor->Start();
}

void BaseStrategy::LogFinished(const FinishTexts& texts)
{
    Core::LogInfo(texts.finished);
    // The duration is read after FinishTimer has closed the measurement and before Reset clears it
    // for another run.
    timer.FinishTimer();
    Core::Stat::RegField(
        {QStringLiteral("totalInstallDuration"), QString::number(timer.GetExecutionTimeSec())});
    timer.Reset();
}

void BaseStrategy::CompleteSuccess()
{
    InterruptTestHook::Reach(QStringLiteral("completed"));
    // A last operation at 100 percent goes out before ExecutionCompleted, so listeners see full
    // progress before they are told that the run is over.
    auto done = std::make_shared<InstallProgressBase>(QStringLiteral("Process completed."));
    done->SetProgress(100);
    Q_EMIT OperationStarted(done, true);
    Q_EMIT ExecutionCompleted(ExecutionStatus::Success);
}

void BaseStrategy::CompleteFailure(const FinishTexts& texts, ExecutionStatus status)
{
    // A status without an entry in the name table is logged by its number. Finish sends every
    // status but Success here, Cancel included.
    if (ExecutionStatusNames().values().contains(static_cast<int>(status))) {
        Core::LogUserError(texts.statusFormat.arg(ExecutionStatusToString(status)));
    } else {
        Core::LogUserError(texts.statusFormat.arg(static_cast<int>(status)));
    }
    Q_EMIT ExecutionCompleted(status);
}

void BaseStrategy::Finish(const FinishTexts& texts, ExecutionStatus status)
{
    LogFinished(texts);
    if (status != ExecutionStatus::Success) {
        CompleteFailure(texts, status);
        return;
    }
    Core::LogUserInfo(texts.succeeded);
    CompleteSuccess();
}

bool BaseStrategy::RequestStop()
{
    // False means that the request came too late and changed nothing. True means that it was
    // taken, not that the run has already ended.
    if (!pointOfNoReturn.RequestStop()) {
        Core::LogInfo(QStringLiteral("<BaseStrategy> The stop came after the run's point of no return: the "
                                     "run goes on to its end, nothing is rolled back."));
        return false;
    }
    stopRequested.exchange(true);
    if (executor) {
        executor->Stop();
    }
    return true;
}

void BaseStrategy::RequestResume()
{
    // The stop is withdrawn and the flag cleared before the executor resumes, so that it does not
    // go on with the old request still standing.
    pointOfNoReturn.WithdrawStop();
    stopRequested.exchange(false);
    if (executor) {
        executor->Resume();
    }
}

void BaseStrategy::CreateInstallerCache()
{
    Core::LogInfo(
        QStringLiteral("Create installer cache of the package in '%1', before sequence execution start.")
            .arg(installerCacheLocation));
    if (package) {
        package->CreatePackageCache(installerCacheLocation);
    }
}

void BaseStrategy::PlaceUserLogInInstallerCache()
{
    // Only the file name of the current user log is used; the folder comes from the root's
    // InstallDir variable, not from installerCacheLocation. With no package or an empty file name
    // nothing is set.
    const QString fileName = QFileInfo(Core::Log::GetLogFilePath(true)).fileName();
    const QString folder =
        graph->root->metaVariables
            ? graph->root->metaVariables->GetValue(QStringLiteral("InstallDir"), false).toString()
            : QString();
    if (package && !fileName.isEmpty()) {
        package->SetUserLogFilePath(Core::Utils::CombinePaths(folder, QStringLiteral("logs"), fileName));
    }
}

} // namespace BramoInstaller::InstallClient::InstallerState
