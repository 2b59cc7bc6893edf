#include "installer/operations/PayloadCollector.h"

#include "core/download/IDownloadManager.h"
#include "core/download/MetaTypes.h"
#include "core/download/OfflineMode.h"
#include "core/download/ReplyJobsDownload.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/FileRemoval.h"
#include "installer/operations/ChecksumWorker.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient {

using Core::DownloadManager::Job;
using Core::DownloadManager::NetResponse;
using Core::DownloadManager::ReplyJobsDownload;

namespace {

void SetNetworkMode(const QString& mode)
{
    Core::Stat::RegField({QStringLiteral("OnlineFlag"), mode});
    Core::Stat::RegField({QStringLiteral("networkMode"), mode});
}

} // namespace

PayloadCollector::PayloadCollector(Core::DownloadManager::IDownloadManager* downloadManager)
    : QObject(nullptr), downloadManager(downloadManager)
{
    RegisterPayloadDataMetaType();
    Core::DownloadManager::RegisterDownloadMetaTypes();
    worker = new ChecksumWorker();
    worker->moveToThread(&checksumThread);
    connect(&checksumThread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &ChecksumWorker::ChecksumVerified, this, &PayloadCollector::ChecksumVerifiedSlot);
    connect(worker, &ChecksumWorker::Check, worker, &ChecksumWorker::VerifyDownloaded);
    connect(worker, &ChecksumWorker::CheckExisting, worker, &ChecksumWorker::VerifyExisting);
    workerConnection = connect(worker, &ChecksumWorker::ExistingFileVerificationCompleted, this,
                               &PayloadCollector::ExistingFileVerificationCompleted);
    checksumThread.start(QThread::InheritPriority);
}

PayloadCollector::~PayloadCollector()
{
    Core::LogInfo(QStringLiteral("<PayloadCollector>: destructor."));
    checksumThread.quit();
    checksumThread.wait();
    // The thread deletes its worker as it finishes; a thread told to quit before its event loop got going
    // (a collector made and dropped at once on a busy machine) may end without doing so. The thread has
    // ended either way, so the worker can go here.
    delete worker.data();
    // Deleting a handle ends its download list, paused or not.
    qDeleteAll(downloadJobs);
}

void PayloadCollector::Start(const QList<PayloadData>& newPayloads)
{
    SetNetworkMode(QStringLiteral("offline"));
    if (&newPayloads != &payloads) {
        payloads = newPayloads;
    }
    Core::LogInfo(QStringLiteral("<PayloadCollector>: Started payloads collecting."));
    payloadsLeft = 0;
    if (stopped.load()) {
        Core::LogInfo(QStringLiteral("<PayloadCollector::Start>: payload cancelled."));
        return;
    }
    if (worker == nullptr) {
        Core::LogError(QStringLiteral("Checksum checker thread is not initialized."));
        Q_EMIT Done(ExecutionStatus::Fail);
        return;
    }
    QList<Job> missing;
    for (qsizetype i = 0; i < payloads.size(); ++i) {
        const PayloadData& payload = payloads.at(i);
        destinationIndex.insert(payload.destination, i);
        if (QFileInfo::exists(payload.destination) || !payload.localSource.isEmpty() ||
            !payload.cachedCopies.isEmpty() || payload.url.isEmpty() || payload.destination.isEmpty()) {
            ++existingLeft;
            Q_EMIT worker->CheckExisting(payload);
        } else {
            ++payloadsLeft;
            missing.append(DownloadJobOf(payload));
            expectedDownload += static_cast<quint64>(qMax<qint64>(0, payload.size));
            Core::LogInfo(QStringLiteral("<PayloadCollector>: download '%1' to '%2'.")
                              .arg(payload.url, payload.destination));
        }
        if (stopped.load()) {
            Core::LogInfo(QStringLiteral("<PayloadCollector::Start>: cancellation requested."));
            return;
        }
    }
    payloadsLeft += existingLeft;
    if (payloadsLeft == 0) {
        Core::LogWarning(QStringLiteral("<PayloadCollector>: No payloads to collect. Done."));
        EmitSuccessOnce();
        return;
    }
    // The missing files need no check first: their download runs while the checksum thread works
    // through the files on disk.
    if (!missing.isEmpty()) {
        StartDownload(missing, DownloadVariant::Start);
    }
}

void PayloadCollector::ExistingFileVerificationCompleted(QString url, QString path, bool ok)
{
    --existingLeft;
    Core::LogInfo(QStringLiteral("<PayloadCollector>: Existing file '%1' is verified, status %2.")
                      .arg(path, ok ? QStringLiteral("ok") : QStringLiteral("incorrect")));
    Core::LogInfo(QStringLiteral("<PayloadCollector>: Existing files to check left: %1").arg(existingLeft));
    if (stopped.load()) {
        Core::LogInfo(QStringLiteral("<PayloadCollector::ExistingFileVerificationCompleted>: cancellation "
                                     "requested."));
        return;
    }
    if (ok || url.isEmpty() || path.isEmpty()) {
        ChecksumVerifiedSlot(path, ok);
    } else {
        Core::LogInfo(QStringLiteral("<PayloadCollector>: Add '%1'->'%2' to download list.").arg(url, path));
        try {
            Core::Utils::RemoveFile(path);
        } catch (const Core::CoreException& e) {
            Core::LogError(e.GetMessage());
            Stop();
            Q_EMIT Done(ExecutionStatus::Fail);
            return;
        }
        const auto found = destinationIndex.constFind(path);
        downloadList.append(found != destinationIndex.constEnd() ? DownloadJobOf(payloads.at(found.value()))
                                                                 : Job{url, path, 0});
    }
    if (existingLeft != 0) {
        return;
    }
    Core::LogInfo(QStringLiteral("All existing files are verified."));
    disconnect(workerConnection);
    if (!downloadList.isEmpty()) {
        const QList<Job> recheck = downloadList;
        downloadList.clear();
        StartDownload(recheck, DownloadVariant::Recheck);
    } else if (downloadJobs.isEmpty()) {
        Core::LogInfo(QStringLiteral("<PayloadCollector>: Nothing to download, we are done."));
        EmitSuccessOnce();
    }
}

void PayloadCollector::DownloadJobDone(Job job, NetResponse response)
{
    if (stopped.load()) {
        Core::LogInfo(QStringLiteral("<PayloadCollector::DownloadJobDone>: cancellation requested."));
        return;
    }
    if (response.code != Core::DownloadManager::RC_OK) {
        Core::LogError(
            QStringLiteral("<PayloadCollector>: Download of '%1' is failed with code '%2'. No need to "
                           "verify the checksum, it is failed.")
                .arg(job.url, Core::DownloadManager::ResponseCodeName(response.code)));
        if (failedUrl.isEmpty()) {
            failedUrl = job.url;
            // A file lost with the connection ends the whole list with the same code right after: that end
            // reports it, once, as the connection error it is.
            if (response.code == Core::DownloadManager::RC_CONNECTION_SETUP_ERROR) {
                Core::LogInfo(
                    QStringLiteral("<PayloadCollector>: '%1' failed with the connection; the end of "
                                   "the download reports it.")
                        .arg(job.url));
                return;
            }
            payloadFailureReported = true;
            Core::LogInfo(
                QStringLiteral("<PayloadCollector>: Send payload download failed signal for file '%1'")
                    .arg(job.url));
            Q_EMIT PayloadDownloadFailed(job.url, response.httpStatus);
        }
        return;
    }
    Core::LogInfo(
        QStringLiteral("<PayloadCollector>: Download of '%1' to '%2' is done. Send payload info to the "
                       "checksum checker.")
            .arg(job.url, job.path));
    const auto found = destinationIndex.constFind(job.path);
    if (found != destinationIndex.constEnd() && worker != nullptr) {
        Q_EMIT worker->Check(payloads.at(found.value()), response.digest);
    }
}

void PayloadCollector::ChecksumVerifiedSlot(QString path, bool ok)
{
    if (stopped.load()) {
        Core::LogInfo(QStringLiteral("<PayloadCollector::ChecksumVerifiedSlot>: cancellation requested."));
        return;
    }
    Core::LogInfo(QStringLiteral("<PayloadCollector>: checksum of '%1' is verified. Status: %2'")
                      .arg(path, ok ? QStringLiteral("ok") : QStringLiteral("invalid")));
    --payloadsLeft;
    // Counted over every file of the collection, downloads included: files found in place are checked at
    // once, and their share alone would say that the check is complete before any download came in.
    const auto files = static_cast<int>(payloads.size());
    Q_EMIT FileIntegrityCheckProgress(path, (files - payloadsLeft) * 100 / qMax(files, 1));
    Q_EMIT ChecksumVerified(path, ok);
    Core::LogInfo(QStringLiteral("<PayloadCollector>: payloads left %1.").arg(payloadsLeft));
    if (payloadsLeft == 0) {
        Core::LogInfo(QStringLiteral("<PayloadCollector>: All payloads are processed. Done."));
        EmitSuccessOnce();
    }
}

void PayloadCollector::DownloadFinished(NetResponse response)
{
    runningJobs.removeAll(qobject_cast<ReplyJobsDownload*>(sender()));
    if (runningJobs.isEmpty()) {
        FinishDownloadTimer();
    }
    // A file whose failure has been reported already and the list it ended are one failure: answering it
    // twice would end the run while the rollback that the first answer started still runs.
    if (response.code == Core::DownloadManager::RC_CONNECTION_SETUP_ERROR && !payloadFailureReported) {
        Q_EMIT ConnectionError();
    }
}

void PayloadCollector::Stop()
{
    Core::LogInfo(QStringLiteral("<PayloadCollector>: stop."));
    if (stopped.exchange(true)) {
        return;
    }
    for (ReplyJobsDownload* job : std::as_const(downloadJobs)) {
        Q_EMIT job->cancelDownload();
    }
    // Checks still queued are dropped with the event loop; a digest or copy that is running finishes, and the
    // worker goes when the thread ends. The cancel is told only once the thread has ended: a rollback that
    // removes the folders of the run must not race a copy into them.
    checksumThread.quit();
    checksumThread.requestInterruption();
    checksumThread.wait();
    Q_EMIT Done(ExecutionStatus::Cancel);
}

void PayloadCollector::Resume()
{
    Core::LogInfo(QStringLiteral("<PayloadCollector>: resume."));
    failedUrl.clear();
    payloadFailureReported = false;
    if (stopped.load() || downloadJobs.isEmpty()) {
        Core::LogWarning(
            QStringLiteral("<PayloadCollector>: can not resume, collecting is stopped or download "
                           "manager complete execution"));
        return;
    }
    for (ReplyJobsDownload* job : std::as_const(downloadJobs)) {
        if (!runningJobs.contains(job)) {
            runningJobs.append(job);
        }
        Q_EMIT job->resumeDownload();
    }
    StartDownloadTimer();
}

void PayloadCollector::StartDownload(const QList<Job>& jobs, DownloadVariant variant)
{
    SetNetworkMode(QStringLiteral("online"));
    if (Core::DownloadManager::IsInternetConnectionSuppressed()) {
        Core::LogUserInfo(
            QStringLiteral("<PayloadCollector>: File download has been cancelled due to Internet "
                           "connection is suppressed"));
        Core::LogUserInterfaceError(QStringLiteral("Because environment variable "
                                                   "BRAMO_SUPPRESS_INTERNET_CONNECTION is set to true, file "
                                                   "download was cancelled"));
        // Checks of files on disk may still be running: the collection ends for them too.
        if (variant == DownloadVariant::Recheck || existingLeft > 0) {
            Stop();
        }
        Q_EMIT DownloadSuppressed(ExecutionStatus::Cancel);
        return;
    }
    Core::LogInfo(QStringLiteral("<PayloadCollector>: Start downloading of missing files."));
    StartDownloadTimer();
    ReplyJobsDownload* job = downloadManager->GetFilesAsync(jobs);
    downloadJobs.append(job);
    runningJobs.append(job);
    connect(job, &ReplyJobsDownload::onJobComplete, this, &PayloadCollector::DownloadJobDone);
    connect(job, &ReplyJobsDownload::onProgress, this,
            [this, job](quint64 current, quint64 total, quint64 speed) {
                ListProgress(job, current, total, speed);
            });
    connect(job, &ReplyJobsDownload::retrying, this, &PayloadCollector::DownloadRetrying);
    connect(job, &ReplyJobsDownload::finished, this, &PayloadCollector::DownloadFinished);
}

void PayloadCollector::ListProgress(const ReplyJobsDownload* list, quint64 current, quint64 total,
                                    quint64 speed)
{
    listAmounts.insert(list, {current, total, speed});
    ListAmounts all;
    for (auto it = listAmounts.constBegin(); it != listAmounts.constEnd(); ++it) {
        all.current += it->current;
        all.total += it->total;
        // A list that has ended moves nothing any more.
        if (runningJobs.contains(it.key())) {
            all.speed += it->speed;
        }
    }
    Q_EMIT DownloadProgress(all.current, all.total, all.speed);
}

Job PayloadCollector::DownloadJobOf(const PayloadData& payload)
{
    Job job{payload.url, payload.destination, payload.size};
    if (!payload.checksum.isEmpty()) {
        job.digest = payload.algorithm;
    }
    return job;
}

void PayloadCollector::EmitSuccessOnce()
{
    if (!succeeded) {
        succeeded = true;
        Q_EMIT Done(ExecutionStatus::Success);
    }
}

void PayloadCollector::StartDownloadTimer()
{
    if (!downloadTimerRunning) {
        downloadTimerRunning = true;
        downloadTimer.StartTimer();
    }
}

void PayloadCollector::FinishDownloadTimer()
{
    if (!downloadTimerRunning) {
        return;
    }
    // Time spent waiting for a resume is not download time: the stretches add up.
    downloadSeconds += downloadTimer.FinishTimer();
    downloadTimer.Reset();
    downloadTimerRunning = false;
    Core::Stat::RegField({QStringLiteral("downloadDuration"), QString::number(downloadSeconds)});
}

} // namespace BramoInstaller::InstallClient
