#include "installer/strategies/DownloadOnlyStrategy.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/utils/FileCreation.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "installer/graph/GraphDumps.h"
#include "installer/operations/ISequenceExecutor.h"
#include "installer/operations/InterruptTestHook.h"
#include "installer/packages/Package.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace BramoInstaller::InstallClient::InstallerState {

namespace {

// The folder and those of its parents that do not exist, innermost first.
QStringList MissingFolders(const QString& folder)
{
    QStringList missing;
    QString current = QDir::cleanPath(folder);
    while (!current.isEmpty() && !QFileInfo::exists(current)) {
        missing.append(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current) {
            break;
        }
        current = parent;
    }
    return missing;
}

const BaseStrategy::FinishTexts& Texts()
{
    static const BaseStrategy::FinishTexts texts{
        QStringLiteral("Download execution - finished."),
        QStringLiteral(
            "Download sequence execution is completed successfully. Create data model structure of "
            "the package in '%1'."),
        QStringLiteral("Download sequence execution status: %1")};
    return texts;
}

} // namespace

void DownloadOnlyStrategy::Execute()
{
    Guarded([this] {
        RequireGraph();
        DumpGraphState(graph, true);
        Core::LogInfo(QStringLiteral("Start download-only execution."));
        // The payloads are cached where they are downloaded: both caches are the run's "packages" folder.
        const QString packagesFolder =
            Core::Utils::CombinePaths(effectiveDownloadLocation, QStringLiteral("packages"));
        SetCacheLocations(packagesFolder, packagesFolder);
        if (graph->root->selectionState != ComponentData::Selected) {
            Core::LogUserInterfaceError(QStringLiteral("Root node is deselected. Nothing to download."));
            Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
            return;
        }
        Core::LogInfo(QStringLiteral("Generate download sequence."));
        auto sequence = std::make_unique<OperationsSequence>();
        try {
            sequenceCreator.CreateDownloadSequence(*sequence, graph, package, effectiveDownloadLocation,
                                                   downloadManager);
        } catch (const Core::CoreException& exception) {
            // The reason is the user's to read, not only the log's: the front end shows these errors.
            Core::LogUserInterfaceError(QStringLiteral("Failed to generate download sequence, reason '%1'.")
                                            .arg(exception.GetMessage()));
            Q_EMIT ExecutionCompleted(ExecutionStatus::Fail);
            return;
        }
        // The download is complete only once its configuration is written, after the sequence.
        CreateExecutor(std::move(sequence), false);
        Core::LogUserInfo(QStringLiteral("Start download sequence execution."));
        RelayIntegrityAndConnection();
        RelayReadyToStart();
        const QStringList missing = MissingFolders(effectiveDownloadLocation);
        if (!PrepareFolder(effectiveDownloadLocation,
                           QStringLiteral("Failed to create download location: '%1'."))) {
            return;
        }
        createdFolders = missing;
        StartExecutor();
    });
}

void DownloadOnlyStrategy::Stop()
{
    if (RequestStop() && executor) {
        executor->CancelCurrentOperation();
    }
}

void DownloadOnlyStrategy::Resume()
{
    RequestResume();
    if (executor) {
        executor->RetryCurrentOperation();
    }
}

void DownloadOnlyStrategy::SetDownloadLocation(const QString& path)
{
    if (package) {
        const QString folder = Core::Utils::CombinePaths(path, package->GetObjectId());
        effectiveDownloadLocation = Core::Utils::MakeUniquePath(folder, 1024);
    } else {
        Core::LogWarning(
            QStringLiteral("<SetDownloadLocation> BUG: Current package is unset, cannot obtain package "
                           "ID to include in download location"));
        effectiveDownloadLocation = Core::Utils::MakeUniquePath(path, 1024);
    }
    Q_EMIT DownloadLocationResultAssigned(effectiveDownloadLocation);
}

void DownloadOnlyStrategy::RemoveIncompletePackage()
{
    // Only the folders this run made: a package without all its files cannot be installed from, and the
    // user's download location stays as it was.
    const QStringList created = std::exchange(createdFolders, QStringList());
    if (created.isEmpty() || created.first() != QDir::cleanPath(effectiveDownloadLocation) ||
        Core::Utils::IsPathMaliciousRecursive(effectiveDownloadLocation)) {
        return;
    }
    Core::LogInfo(QStringLiteral("Removing the incomplete download '%1'.").arg(effectiveDownloadLocation));
    if (!QDir(effectiveDownloadLocation).removeRecursively()) {
        Core::LogWarning(
            QStringLiteral("Cannot remove the incomplete download '%1'.").arg(effectiveDownloadLocation));
        return;
    }
    // The folders above it that the run made go as well while nothing else has come into them.
    for (const QString& folder : created.mid(1)) {
        if (!QDir().rmdir(folder)) {
            break;
        }
        Core::LogInfo(QStringLiteral("Removed the download folder '%1' made for the download.").arg(folder));
    }
}

void DownloadOnlyStrategy::FailDownload(ExecutionStatus status)
{
    RemoveIncompletePackage();
    Q_EMIT ExecutionCompleted(status);
}

void DownloadOnlyStrategy::ExecutorFinished(ExecutionStatus status)
{
    LogFinished(Texts());
    if (status != ExecutionStatus::Success) {
        RemoveIncompletePackage();
        CompleteFailure(Texts(), status);
        return;
    }
    Core::LogUserInfo(Texts().succeeded.arg(effectiveDownloadLocation));
    const QString packagesFolder =
        Core::Utils::CombinePaths(effectiveDownloadLocation, QStringLiteral("packages"));
    try {
        if (package) {
            package->CopyPackageTo(packagesFolder);
        }
        InterruptTestHook::Reach(QStringLiteral("during:copy"));
    } catch (const Core::CoreException& exception) {
        Core::LogUserError(QStringLiteral("Exception occured during copying of data model: '%1'")
                               .arg(exception.GetMessage()));
        FailDownload(ExecutionStatus::Fail);
        return;
    }
    const QString configuration =
        Core::Utils::CombinePaths(downloadCacheLocation, QStringLiteral("downloadconfig.json"));
    try {
        // Without its configuration the folder cannot be installed from, so a write that fails fails the run.
        if (package &&
            package->WriteDownloadConfigurationManifest(configuration, graph) != Core::ReturnCode::Success) {
            throw Core::CoreException(QStringLiteral("Cannot write '%1'.").arg(configuration));
        }
    } catch (const Core::CoreException& exception) {
        Core::LogUserError(
            QStringLiteral("Exception occured during writing of download configuration manifest: '%1'")
                .arg(exception.GetMessage()));
        FailDownload(ExecutionStatus::Fail);
        return;
    }
    // A stop that came while the package was copied or configured removes it as a stop during the
    // sequence does.
    if (!pointOfNoReturn.Pass()) {
        Core::LogUserInfo(QStringLiteral("The download is stopped before its end."));
        FailDownload(ExecutionStatus::Cancel);
        return;
    }
    CompleteSuccess();
}

} // namespace BramoInstaller::InstallClient::InstallerState
