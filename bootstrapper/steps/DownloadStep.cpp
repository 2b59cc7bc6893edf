/*
 * Gets a unit's payload files into the package folder and checks them, or ends early when the unit
 * needs no download or its version is too low. The check and the transfer both answer by signal,
 * so control continues in ValidationDownloadHandler and ValidationResultHandler; downloadStarted
 * tells the latter whether a failed check can still fall back on a download. Rollback and the end
 * of the transfer share rolledBack and reply, so the files are removed after the transfer has
 * ended.
 */
#include "bootstrapper/steps/DownloadStep.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/InstallUnitData.h"
#include "bootstrapper/steps/DownloadFolders.h"
#include "bootstrapper/steps/FileValidator.h"
#include "core/download/IDownloadManager.h"
#include "core/download/OfflineMode.h"
#include "core/download/ReplyJobsDownload.h"
#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/utils/PathUtils.h"

#include <QFileInfo>

namespace BramoInstaller::Bootstrapper {

using Core::DownloadManager::Job;
using Core::DownloadManager::NetResponse;
using Core::DownloadManager::ReplyJobsDownload;

DownloadStep::DownloadStep(std::shared_ptr<InstallUnitData> unit, int share,
                           Core::DownloadManager::IDownloadManager* downloadManager)
    : Step(std::move(unit), share), downloadManager(downloadManager)
{
    SetName(QStringLiteral("Download"));
}

DownloadStep::~DownloadStep()
{
    // The transfer may still be running when the step goes: it is cancelled first, and deleteLater
    // leaves the deletion to the event loop of the reply's thread.
    if (reply) {
        Q_EMIT reply->cancelDownload();
        reply->deleteLater();
    }
}

void DownloadStep::Execute()
{
    ClearResultDelivered();
    // The step can be executed again, and flags of the earlier run must not steer this one: a
    // stale downloadStarted would turn a bad packaged copy into an error instead of a download.
    downloadStarted = false;
    rolledBack = false;
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    const auto manifest = unit->GetUnitManifest();
    // Without a manifest the payload list is empty, and the validator answers that with Error.
    validator = std::make_shared<FileValidator>(
        manifest ? manifest->GetPayloads() : QList<DataModel::Payload>(), unit->GetPackageFolder());
    connect(validator.get(), &FileValidator::Completed, this, &DownloadStep::ValidationResultHandler);

    if (unit->IsUpToDate() && !unit->IsDamaged()) {
        Core::LogInfo(StepText(QStringLiteral("is not required")));
        Q_EMIT InnerProgressChanged(static_cast<qulonglong>(unit->GetDownloadSize()));
        // The base handler is named explicitly because this class's own ResultHandler would answer
        // Success with a validation of the payload files.
        Step::ResultHandler(Core::ReturnCode::Success);
        return;
    }
    if (!unit->IsPackageVersionSufficient()) {
        const QString text = QStringLiteral("The minimal required version %1 is higher than the version to "
                                            "install %2")
                                 .arg(unit->GetMinimalVersion().ToString(),
                                      unit->GetPackageManifest()->GetVersion().ToString());
        Core::LogError(QStringLiteral("<Bootstrapper> ") + text);
        SetFailureText(text);
        Step::ResultHandler(Core::ReturnCode::Error);
        return;
    }
    if (unit->IsInPackage()) {
        Core::LogInfo(StepText(QStringLiteral("is not required, but the package '%1' must be checked")
                                   .arg(unit->GetPayloadFileName())));
        // A mismatch here is not final: ValidationResultHandler sees that no download has started
        // and calls StartDownload.
        validator->Validate();
        return;
    }
    LogStarted();
    StartDownload();
}

void DownloadStep::StartDownload()
{
    // Set before any validation of downloaded files, so that a checksum error then ends the step
    // instead of starting the same download again.
    downloadStarted = true;
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    const auto manifest = unit->GetUnitManifest();
    QList<Job> jobs;
    for (const DataModel::Payload& payload : manifest->GetPayloads()) {
        jobs.append(Job{payload.GetUrl(),
                        Core::Utils::CombinePaths(unit->GetPackageFolder(), payload.GetFileName())});
    }
    // An empty list skips the connection and folder checks, since jobs.first() needs an entry, but
    // still goes to the download manager.
    if (!jobs.isEmpty()) {
        if (Core::DownloadManager::IsInternetConnectionSuppressed()) {
            Core::LogError(QStringLiteral("Bootstrapper download has been cancelled due to "
                                          "BRAMO_SUPPRESS_INTERNET_CONNECTION is set to true"));
            SetFailureText(QStringLiteral("Downloads are turned off on this computer "
                                          "(BRAMO_SUPPRESS_INTERNET_CONNECTION)."));
            Step::ResultHandler(Core::ReturnCode::Error);
            return;
        }
        const bool connected = downloadManager->CheckInternetConnection(jobs.first().url, 10000);
        // The check waits in a nested event loop, where a cancel can roll the step back: nothing is started
        // for a step that is done.
        if (rolledBack) {
            return;
        }
        if (!connected) {
            ReportConnectionLost();
            return;
        }
        if (!PrepareDownloadFolder(unit->GetPackageFolder())) {
            SetFailureText(
                QStringLiteral("The download folder '%1' cannot be prepared.").arg(unit->GetPackageFolder()));
            Step::ResultHandler(Core::ReturnCode::Error);
            return;
        }
    }
    lastReportedBytes = 0;
    reply = downloadManager->GetFilesAsync(jobs);
    connect(reply.data(), &ReplyJobsDownload::finished, this, &DownloadStep::ValidationDownloadHandler);
    connect(
        reply.data(), &ReplyJobsDownload::finished, this,
        [this](NetResponse) {
            // Once reply is cleared, a later Rollback cleans up at once instead of waiting; a
            // rollback that came earlier left its clean-up to this handler.
            if (reply) {
                reply->deleteLater();
            }
            reply = nullptr;
            if (rolledBack) {
                FinishRollback();
            }
        },
        Qt::DirectConnection);
    failedFile.clear();
    connect(
        reply.data(), &ReplyJobsDownload::onJobComplete, this,
        [this](const Job& job, const NetResponse& response) {
            if (response.code != Core::DownloadManager::RC_OK && failedFile.isEmpty()) {
                failedFile = QFileInfo(job.path).fileName();
            }
        },
        Qt::DirectConnection);
    connect(
        reply.data(), &ReplyJobsDownload::onProgress, this,
        [this](quint64 current, quint64, quint64) {
            // The signal carries increments while onProgress gives a running total: totals of 300
            // and then 1000 are passed on as 300 and 700.
            Q_EMIT InnerProgressChanged(
                static_cast<qulonglong>(static_cast<qint64>(current) - lastReportedBytes));
            lastReportedBytes = static_cast<qint64>(current);
        },
        Qt::DirectConnection);
}

void DownloadStep::ReportConnectionLost()
{
    Q_EMIT Bootstrapper::Instance().connectionStatusUpdated(false);
}

void DownloadStep::ValidationDownloadHandler(NetResponse response)
{
    // The rollback delivers Cancel itself, so a transfer that ends afterwards must not start a
    // validation or add a second result.
    if (rolledBack) {
        return;
    }
    if (response.code == Core::DownloadManager::RC_OK) {
        validator->Validate();
    } else if (response.code == Core::DownloadManager::RC_CONNECTION_SETUP_ERROR) {
        ReportConnectionLost();
    } else if (response.code != Core::DownloadManager::RC_CANCELED) {
        // The server answered, so proxy settings would change nothing: the step fails with the reason.
        const QString file = failedFile.isEmpty() ? GetUnit()->GetPayloadFileName() : failedFile;
        // An httpStatus of 404 gives a text with that number; with 0 the text names the response
        // code instead.
        const QString text =
            response.httpStatus > 0
                ? QStringLiteral("The server refused the download of '%1' with the status %2.")
                      .arg(file)
                      .arg(response.httpStatus)
                : QStringLiteral("The download of '%1' failed (%2).")
                      .arg(file, Core::DownloadManager::ResponseCodeName(response.code));
        Core::LogError(StepText(text));
        SetFailureText(text);
        Step::ResultHandler(Core::ReturnCode::Error);
    }
}

// Cancel matches neither branch and gets no answer here.
void DownloadStep::ValidationResultHandler(Core::ReturnCode code)
{
    if (code == Core::ReturnCode::Error) {
        if (!downloadStarted) {
            Core::LogWarning(
                StepText(QStringLiteral("the package has an error, the package will be downloaded!")));
            StartDownload();
        } else {
            Core::LogError(StepText(QStringLiteral("the downloaded package has an error!")));
            SetFailureText(QStringLiteral("The downloaded file '%1' does not match its checksum.")
                               .arg(GetUnit()->GetPayloadFileName()));
            Step::ResultHandler(Core::ReturnCode::Error);
        }
    } else if (code == Core::ReturnCode::Success) {
        if (!downloadStarted) {
            // A packaged copy was not transferred, so its whole size is reported at once; after a
            // download, onProgress has already counted the bytes.
            Q_EMIT InnerProgressChanged(static_cast<qulonglong>(GetUnit()->GetDownloadSize()));
        }
        Step::ResultHandler(Core::ReturnCode::Success);
    }
}

void DownloadStep::ResultHandler(Core::ReturnCode status)
{
    // Success is checked before it is passed on. The validator's answer returns through
    // ValidationResultHandler, which calls the base handler, so this does not loop.
    if (status == Core::ReturnCode::Success && validator) {
        validator->Validate();
    } else {
        Step::ResultHandler(status);
    }
}

void DownloadStep::Rollback()
{
    LogRollbackStarted();
    // Set before the cancel below, because the finished handlers read it to tell a rolled-back
    // transfer from an ordinary end.
    rolledBack = true;
    if (validator) {
        // Disconnected before the stop, so that the validator's answer cannot deliver a result
        // beside the rollback's Cancel.
        disconnect(validator.get(), &FileValidator::Completed, this, &DownloadStep::ValidationResultHandler);
        validator->Stop();
    }
    if (reply) {
        // The transfer runs on the download manager's thread and can still write into its file until it
        // reports its end: what it wrote is removed then.
        Q_EMIT reply->cancelDownload();
        return;
    }
    FinishRollback();
}

void DownloadStep::FinishRollback()
{
    // Reached straight from Rollback when no transfer is held, otherwise from the finished
    // handler. Cancel passes through ResultHandler without a validation.
    RemoveDownloadedPayload(*GetUnit());
    ResultHandler(Core::ReturnCode::Cancel);
}

} // namespace BramoInstaller::Bootstrapper
