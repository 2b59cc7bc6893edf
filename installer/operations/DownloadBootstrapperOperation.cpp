/*
 * Brings the bootstrapper archive's content into the destination folder, from a local copy or by
 * an asynchronous download. DoExecute prepares the folder and then either finishes at once or
 * starts a job whose finished signal leads to DownloadFinished; both ways meet in Finish, which
 * verifies, unpacks and emits the outcome. A failed transfer emits ConnectionError instead of
 * Finished. After Stop the cancelled flag keeps the job's late response from reporting a second
 * time.
 */
#include "installer/operations/DownloadBootstrapperOperation.h"

#include "core/archive/ArchiveFactory.h"
#include "core/archive/IArchive.h"
#include "core/download/IDownloadManager.h"
#include "core/download/OfflineMode.h"
#include "core/download/ReplyJobsDownload.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"
#include "installer/operations/InstallProgressBase.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::InstallClient::Operations {

DownloadBootstrapperOperation::DownloadBootstrapperOperation(
    const QString& url, const QString& destinationFolder, const QList<DataModel::CheckSum>& checksums,
    Core::DownloadManager::IDownloadManager* downloadManager)
    : IOperation(url), url(url), destinationFolder(destinationFolder), checksums(checksums),
      downloadManager(downloadManager)
{
}

// deleteLater leaves the deletion to the event loop, as the job may still be delivering a signal.
// The QPointer is null if the job is already gone.
DownloadBootstrapperOperation::~DownloadBootstrapperOperation()
{
    if (job) {
        job->deleteLater();
    }
}

QString DownloadBootstrapperOperation::GetName() const
{
    return QStringLiteral("Download %1").arg(GetId());
}

// A negative size counts as 0, so an archiveSize of -1 does not lower the run's total.
qint64 DownloadBootstrapperOperation::DownloadSize() const
{
    return HasLocalArchive() ? 0 : qMax<qint64>(0, archiveSize);
}

// Looks at the disk on every call, so the answer follows the file: a copy that disappears before
// DoExecute turns the step into a download. A folder at that path does not count.
bool DownloadBootstrapperOperation::HasLocalArchive() const
{
    return !localSource.isEmpty() && QFileInfo(localSource).isFile();
}

std::unique_ptr<IInstallProgressInfo> DownloadBootstrapperOperation::GetProgressInfo() const
{
    return std::make_unique<InstallProgressBase>(QStringLiteral("Downloading bootstrapper"));
}

void DownloadBootstrapperOperation::DoExecute()
{
    // A package in a local folder brings its bootstrapper along: nothing needs the network then.
    const bool local = HasLocalArchive();
    if (!local && Core::DownloadManager::IsInternetConnectionSuppressed()) {
        Core::LogUserInfo(QStringLiteral(
            "Running bootstrapper download has been cancelled due to Internet connection is suppressed"));
        Core::Log::LogUserInterfaceError(
            QStringLiteral("Because environment variable "
                           "BRAMO_SUPPRESS_INTERNET_CONNECTION is set to true, file "
                           "download was cancelled"));
        Q_EMIT Finished(OperationCompletionStatus::Fail);
        return;
    }
    Core::LogInfo(
        QStringLiteral("Downloading '%1' to '%2'.").arg(local ? localSource : url, destinationFolder));
    // The order matters: the path is checked before mkpath, so nothing is created through a
    // refused path, and protection comes last because it needs an existing folder. The first
    // failing part skips the rest.
    if (destinationFolder.isEmpty() || Core::Utils::IsPathMaliciousRecursive(destinationFolder) ||
        !QDir().mkpath(destinationFolder) ||
        !Core::Utils::ProtectExistingDirectory(destinationFolder, false)) {
        Q_EMIT Finished(OperationCompletionStatus::Fail);
        return;
    }
    if (local) {
        // The local way is synchronous: Finished is emitted before DoExecute returns, and no job
        // exists that Stop could cancel.
        RunGuarded([this] { Finish(localSource, false); });
        return;
    }
    if (job) {
        // A download that failed before: its handle is done with.
        job->deleteLater();
    }
    // Cleared for each new download; a flag left from an earlier Stop would make DownloadFinished
    // swallow this job's result.
    cancelled = false;
    const QString archive =
        Core::Utils::CombinePaths(destinationFolder, QStringLiteral("bootstrapper_archive"));
    // From here the signals drive the step. DoExecute returns with nothing reported yet, and the
    // job pointer marks the download as running for Stop.
    job = downloadManager->GetFilesAsync({Core::DownloadManager::Job{url, archive, archiveSize}});
    // Delivered on this operation's thread whichever thread the download list reports from.
    connect(job.data(), &Core::DownloadManager::ReplyJobsDownload::finished, this,
            &DownloadBootstrapperOperation::DownloadFinished);
    // The archive is part of the run's download: its bytes join the payloads' on the progress page.
    connect(job.data(), &Core::DownloadManager::ReplyJobsDownload::onProgress, this,
            &DownloadBootstrapperOperation::DownloadProgress);
}

void DownloadBootstrapperOperation::DownloadFinished(const Core::DownloadManager::NetResponse& response)
{
    // The handle is dropped before anything is reported, so a Stop that arrives later finds no job
    // and emits no Cancel on top of the outcome.
    if (job) {
        job->deleteLater();
        job.clear();
    }
    // No Finished follows a connection failure: the step stays open until it is executed again.
    // After Stop a failed response is expected and is passed over in silence.
    if (response.code != Core::DownloadManager::RC_OK) {
        if (!cancelled) {
            Core::LogWarning(QStringLiteral("Bootstrapper downloading failed. Emit ConnectionError signal."));
            Q_EMIT ConnectionError();
        }
        return;
    }
    // The transfer may have completed before the cancellation took effect; Stop has already
    // reported Cancel, so the archive is not unpacked.
    if (cancelled) {
        return;
    }
    // This slot runs from the event loop, outside the guard that Execute sets up, so it needs its
    // own to turn an exception into Finished(Fail).
    RunGuarded([this] {
        Core::LogInfo(QStringLiteral("Finished downloading '%1' to '%2'.").arg(url, destinationFolder));
        Finish(Core::Utils::CombinePaths(destinationFolder, QStringLiteral("bootstrapper_archive")), true);
    });
}

void DownloadBootstrapperOperation::Finish(const QString& archive, bool downloaded)
{
    bool ok = false;
    try {
        // A checksum mismatch comes back as false rather than as an exception, so a rejected
        // download is still deleted before Fail is emitted.
        ok = UnpackArchive(archive);
        // The package's own copy stays where it is.
        if (downloaded) {
            Core::Utils::RemoveFile(archive);
        }
    } catch (const Core::CoreException& exception) {
        // Caught here rather than in RunGuarded so that the user sees the reason; other exception
        // types still reach the guard.
        Core::LogUserError(QStringLiteral("Exception occured during extraction of bootstrapper archive: '%1'")
                               .arg(exception.GetMessage()));
        Q_EMIT Finished(OperationCompletionStatus::Fail);
        return;
    }
    Q_EMIT Finished(ok ? OperationCompletionStatus::Success : OperationCompletionStatus::Fail);
}

bool DownloadBootstrapperOperation::UnpackArchive(const QString& archive)
{
    // Verified before the archive is opened, so nothing from a mismatching file lands in the
    // destination folder.
    if (!Core::Utils::VerifyFileChecksum(archive, checksums)) {
        return false;
    }
    const std::unique_ptr<Core::Archive::IArchive> handler(
        Core::Archive::ArchiveFactory::CreateArchiveHandler(QStringLiteral("libarchive")));
    if (!handler) {
        throw Core::CoreException(QStringLiteral("No archive handler for libarchive."));
    }
    // The blocking extraction reports through its status rather than by throwing.
    handler->Extract(archive, destinationFolder);
    if (handler->GetStatus() != Core::ReturnCode::Success) {
        throw Core::CoreException(handler->GetErrorMessage());
    }
    return true;
}

void DownloadBootstrapperOperation::Stop()
{
    if (!job) {
        return;
    }
    // Set before the cancellation goes out, so that a response delivered during that emit already
    // finds the flag and stays silent.
    cancelled = true;
    Q_EMIT job->cancelDownload();
    Q_EMIT Finished(OperationCompletionStatus::Cancel);
}

} // namespace BramoInstaller::InstallClient::Operations
