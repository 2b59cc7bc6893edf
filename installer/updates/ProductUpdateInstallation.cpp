// The second half of the product update checker: the chosen update's bootstrapper archive downloaded,
// checked and unpacked next to the log, and the new bootstrapper started from that checked copy.

#include "core/archive/ArchiveFactory.h"
#include "core/archive/IArchive.h"
#include "core/commandline/CredentialMasking.h"
#include "core/constants/NameConstants.h"
#include "core/download/IDownloadManager.h"
#include "core/download/OfflineMode.h"
#include "core/download/ReplyJobsDownload.h"
#include "core/exception/CoreException.h"
#include "core/exception/SignatureException.h"
#include "core/log/Log.h"
#include "core/manifest/BootstrapperManifest.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/prerequisites/PreRequisiteRequireNoOtherBramoInstall.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/FileRemover.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/Process.h"
#include "core/utils/ProtectedDirectory.h"
#include "core/utils/SingleInstance.h"
#include "installer/packages/Product.h"
#include "installer/updates/ProductUpdateChecker.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace BramoInstaller::InstallClient {

using Core::DownloadManager::NetResponse;

namespace {

QString MainLogFolder()
{
    const QString logFile = Core::Log::GetLogFilePath(false);
    return logFile.isEmpty() ? QDir::tempPath() : QFileInfo(logFile).absolutePath();
}

} // namespace

void ProductUpdateChecker::FailDownload()
{
    Q_EMIT ProductUpdateDownloadFinished(ExecutionStatus::Fail);
}

void ProductUpdateChecker::DownloadUpdate(Index index)
{
    if (cancelled.load()) {
        Core::LogInfo(QStringLiteral("<ProductUpdateChecker::DownloadUpdate> cancellation requested."));
        return;
    }
    if (Core::DownloadManager::IsInternetConnectionSuppressed()) {
        Core::LogUserInfo(QStringLiteral("<ProductUpdateChecker> Update download has been cancelled due to "
                                         "Internet connection is suppressed"));
        FailDownload();
        return;
    }
    if (updateLaunched.exchange(true)) {
        Core::LogWarning(
            QStringLiteral("<ProductUpdateChecker::DownloadUpdate> product update is already launched."));
        return;
    }
    requestedIndex = index;
    Product* product =
        products != nullptr ? products->Find(index.id, index.version, index.language) : nullptr;
    if (product == nullptr) {
        Core::LogWarning(QStringLiteral(
            "<ProductUpdateChecker::DownloadUpdate> Requested an update for non-existing product."));
        FailDownload();
        return;
    }
    if (!updateRecords.contains(index)) {
        Core::LogWarning(QStringLiteral("<ProductUpdateChecker::DownloadUpdate> Requested an update for "
                                        "product '%1', but there is no one.")
                             .arg(index.ObjectId()));
        FailDownload();
        return;
    }
    Core::LogInfo(QStringLiteral("<ProductUpdateChecker::DownloadUpdate> Starting update for product '%1'")
                      .arg(index.ObjectId()));
    const UpdateRecord update = updateRecords.value(index);
    const QString objectId = DataModel::Manifest::GenerateObjectId(
        update.candidate.id, update.candidate.version.ToString(), update.candidate.language);
    updateFolder =
        QDir::toNativeSeparators(QDir::cleanPath(Core::Utils::CombinePaths(MainLogFolder(), objectId)));
    if (QFileInfo::exists(updateFolder)) {
        Core::LogWarning(
            QStringLiteral(
                "<ProductUpdateChecker::DownloadUpdate> Directory '%1' already exists, cleaning it up")
                .arg(updateFolder));
        Core::Utils::FileRemover remover(updateFolder, {}, 1);
        remover.Remove();
        if (QFileInfo::exists(updateFolder)) {
            Core::LogError(
                QStringLiteral("<ProductUpdateChecker::DownloadUpdate> Directory '%1' can't be deleted.")
                    .arg(updateFolder));
            FailDownload();
            return;
        }
    }
    if (Core::Utils::IsPathMaliciousRecursive(updateFolder) ||
        !Core::Utils::CreateProtectedDirectory(updateFolder, false)) {
        Core::LogError(
            QStringLiteral("<ProductUpdateChecker::DownloadUpdate> Directory '%1' can't be created.")
                .arg(updateFolder));
        FailDownload();
        return;
    }
    const QString archivePath = update.archive.Path();
    Core::DownloadManager::ReplyJobsDownload* job =
        downloadManager->GetFilesAsync({{update.archive.url, archivePath}});
    downloadJob = job;
    jobConnections.clear();
    jobConnections << connect(job, &Core::DownloadManager::ReplyJobsDownload::onProgress, this,
                              &ProductUpdateChecker::DownloadProgress);
    jobConnections << connect(job, &Core::DownloadManager::ReplyJobsDownload::finished, this,
                              [this, update, archivePath, job](NetResponse response) {
                                  // A later check may have replaced the job: then its result is stale.
                                  if (job == downloadJob.data()) {
                                      ArchiveDownloadFinished(update, archivePath, response);
                                  }
                              });
    connect(job, &Core::DownloadManager::ReplyJobsDownload::finished, job, &QObject::deleteLater);
}

void ProductUpdateChecker::ArchiveDownloadFinished(const UpdateRecord& update, const QString& archivePath,
                                                   const NetResponse& response)
{
    DisconnectJob();
    if (cancelled.load()) {
        Core::LogInfo(QStringLiteral("<ProductUpdateChecker::DownloadUpdate>: cancellation requested."));
        return;
    }
    if (response.code == Core::DownloadManager::RC_CONNECTION_SETUP_ERROR) {
        Core::LogError(
            QStringLiteral("<ProductUpdateChecker::DownloadUpdate> download failed with response code '%1'.")
                .arg(static_cast<int>(response.code)));
        FailDownload();
        Q_EMIT ConnectionError();
        return;
    }
    const auto removeArchive = [&archivePath](const QString& warning) {
        try {
            if (QFileInfo::exists(archivePath)) {
                Core::Utils::RemoveFile(archivePath);
            }
        } catch (const Core::CoreException&) {
            Core::LogWarning(warning.arg(archivePath));
        }
    };
    // An archive without a checksum is vouched for by nothing: it is never unpacked.
    if (!Core::Utils::VerifyRequiredFileChecksum(archivePath, update.archive.checksums)) {
        Core::LogError(
            QStringLiteral(
                "<ProductUpdateChecker::DownloadUpdate> bootstrapper's archive checksum is invalid: '%1'.")
                .arg(archivePath));
        removeArchive(QStringLiteral("<ProductUpdateChecker::InstallUpdate> exception occured during removal "
                                     "of bootstrapper archive: '%1'"));
        FailDownload();
        return;
    }
    const QString removalWarning = QStringLiteral("<ProductUpdateChecker::DownloadUpdate> exception occured "
                                                  "during removal of bootstrapper archive: '%1'");
    try {
        const std::unique_ptr<Core::Archive::IArchive> handler(
            Core::Archive::ArchiveFactory::CreateArchiveHandler(QStringLiteral("libarchive")));
        if (!handler) {
            throw Core::CoreException(QStringLiteral("No archive handler for libarchive."));
        }
        // The blocking extraction reports through its status rather than by throwing.
        handler->Extract(archivePath, updateFolder);
        if (handler->GetStatus() != Core::ReturnCode::Success) {
            throw Core::CoreException(handler->GetErrorMessage());
        }
    } catch (const Core::CoreException& exception) {
        Core::LogError(
            QStringLiteral("<ProductUpdateChecker::DownloadUpdate> exception occured during extraction of "
                           "bootstrapper archive: '%1'")
                .arg(exception.GetMessage()));
        removeArchive(removalWarning);
        FailDownload();
        return;
    }
    try {
        const QString source = packageManifestPaths.value(update.candidate);
        const QString target = Core::Utils::CombinePaths(updateFolder, QStringLiteral("packages"),
                                                         Core::Constants::PackageManifestName);
        Core::LogInfo(QStringLiteral(
                          "<ProductUpdateChecker::DownloadUpdate> copying package manifest from '%1' to '%2'")
                          .arg(source, target));
        Core::Utils::CopyFiles(
            {{source, target},
             {Core::Utils::GetSignatureFilePath(source), Core::Utils::GetSignatureFilePath(target)}},
            false, true);
    } catch (const Core::CoreException& exception) {
        Core::LogError(
            QStringLiteral("<ProductUpdateChecker::DownloadUpdate> exception occured during copying of "
                           "package manifest files: '%1'")
                .arg(exception.GetMessage()));
        removeArchive(removalWarning);
        FailDownload();
        return;
    }
    removeArchive(removalWarning);
    Core::LogInfo(QStringLiteral(
        "<ProductUpdateChecker::DownloadUpdate> download finished successfully, ready for installation."));
    Q_EMIT ProductUpdateDownloadFinished(ExecutionStatus::Success);
}

int ProductUpdateChecker::InstallUpdate(QStringList arguments, bool syncMode)
{
    if (cancelled.load()) {
        Core::LogInfo(QStringLiteral("<ProductUpdateChecker::InstallUpdate> cancellation requested."));
        return static_cast<int>(ExecutionStatus::Cancel);
    }
    const auto finish = [this](ExecutionStatus status) {
        updateLaunched.exchange(false);
        return static_cast<int>(status);
    };
    const QString manifestPath =
        Core::Utils::CombinePaths(updateFolder, Core::Constants::BootstrapperManifestName);
    QList<DataModel::CheckSum> expected;
    try {
        Core::LogInfo(QStringLiteral("Loading manifest file '%1. Checking signature.'").arg(manifestPath));
        if (updateFolder.isEmpty() || !Core::Utils::VerifyFileSignature(manifestPath)) {
            throw Core::SignatureException(
                QStringLiteral(
                    "Failed to load manifest file.\nCannot validate digital signature of JSON document %1, "
                    "signature is incorrect or signature file is missing.")
                    .arg(manifestPath));
        }
        // Checked and parsed from the same bytes.
        const std::unique_ptr<DataModel::BootstrapperManifest> manifest =
            DataModel::LoadSignedManifest<DataModel::BootstrapperManifest>(manifestPath);
        if (!manifest->GetPayloads().isEmpty()) {
            expected = manifest->GetPayloads().first().GetCheckSums();
        }
    } catch (const Core::CoreException& exception) {
        Core::LogError(
            QStringLiteral("<ProductUpdateChecker::InstallUpdate> failed to load bootstrapper manifest: %1")
                .arg(exception.GetMessage()));
        return finish(ExecutionStatus::Fail);
    }
    Core::LogInfo(QStringLiteral("<ProductUpdateChecker::InstallUpdate> Install update"));
    const UpdateRecord update = updateRecords.value(requestedIndex);
    const auto option = [](const QString& name) {
        return QStringLiteral("--%1").arg(name);
    };
    arguments << option(QStringLiteral("product-id")) << update.candidate.id
              << option(QStringLiteral("product-ver")) << update.candidate.version.ToString();
    if (!requestedIndex.language.isEmpty()) {
        arguments << option(QStringLiteral("product-lang")) << update.candidate.language;
    }
    const QString program =
        QFileInfo(Core::Utils::CombinePaths(updateFolder, Core::Constants::BootstrapperExecutableName))
            .absoluteFilePath();
    // What the log shows of the arguments never carries a password.
    Core::LogInfo(
        QStringLiteral("<ProductUpdateChecker::InstallUpdate> launching '%1' with arguments '%2' in %3 mode")
            .arg(program, Core::CommandLine::MaskProxyArguments(arguments).join(QLatin1Char(' ')),
                 syncMode ? QStringLiteral("sync") : QStringLiteral("async")));
    if (!Core::Utils::VerifyRequiredFileChecksum(program, expected)) {
        Core::LogError(
            QStringLiteral(
                "<ProductUpdateChecker::InstallUpdate> bootstrapper's executable checksum is invalid: '%1'.")
                .arg(program));
        return finish(ExecutionStatus::Fail);
    }
    if (syncMode) {
        // The newer installer takes the installer's lock itself while this one waits for it.
        const int exitCode =
            PreRequisiteManager::PreRequisiteRequireNoOtherBramoInstall::InstallerLock().RunReleased(
                [&] { return Core::Utils::LaunchProcessWithoutOutput(program, arguments, true, false); });
        Core::LogInfo(QStringLiteral("<ProductUpdateChecker::InstallUpdate> finished with the result %1")
                          .arg(exitCode));
        return finish(exitCode == 0 ? ExecutionStatus::Success : ExecutionStatus::Fail);
    }
    if (QProcess::startDetached(program, arguments, QString())) {
        Core::LogInfo(QStringLiteral(
            "<ProductUpdateChecker::InstallUpdate> successfully launched, now we should exit"));
        return finish(ExecutionStatus::Success);
    }
    Core::LogError(QStringLiteral("<ProductUpdateChecker::InstallUpdate> failed to launch"));
    return finish(ExecutionStatus::Fail);
}

void ProductUpdateChecker::Stop()
{
    Core::LogInfo(QStringLiteral(
        "<ProductUpdateChecker::Stop> Reqeusted cancellation of check for product update process."));
    if (cancelled.load()) {
        return;
    }
    if (downloadJob && !jobConnections.isEmpty()) {
        Q_EMIT downloadJob->cancelDownload();
    }
    cancelled.exchange(true);
    if (updateLaunched.load()) {
        Q_EMIT ProductUpdateDownloadFinished(ExecutionStatus::Cancel);
    } else {
        FinishCheck(ExecutionStatus::Cancel);
    }
}

void ProductUpdateChecker::Resume()
{
    updateLaunched.exchange(false);
}

} // namespace BramoInstaller::InstallClient
