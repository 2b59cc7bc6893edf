#include "core/download/DownloadController.h"

#include "core/download/DownloadTimings.h"
#include "core/download/MetaTypes.h"
#include "core/download/NetworkAccessManager.h"
#include "core/download/TlsPolicy.h"
#include "core/download/UrlReplacement.h"
#include "core/log/Log.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace BramoInstaller::Core::DownloadManager {

namespace {

QMutex connectionUrlMutex;

QString& ConnectionUrl()
{
    static QString url;
    return url;
}

template <typename... Args> void LogInfoFormatted(const char* format, const Args&... args)
{
    Log::Instance().WriteFormatted(LogLevel::Info, false, QString::fromUtf8(format), args...);
}

template <typename... Args> void LogWarningFormatted(const char* format, const Args&... args)
{
    Log::Instance().WriteFormatted(LogLevel::Warning, false, QString::fromUtf8(format), args...);
}

} // namespace

QString DownloadController::ConnectionCheckUrl()
{
    QMutexLocker locker(&connectionUrlMutex);
    return ConnectionUrl();
}

void DownloadController::SetConnectionCheckUrl(const QString& url)
{
    QMutexLocker locker(&connectionUrlMutex);
    ConnectionUrl() = url;
}

DownloadController::DownloadController(const QList<Job>& jobs, std::uint8_t retries)
    : QObject(nullptr), jobs(jobs), configuredRetries(retries)
{
    RegisterDownloadMetaTypes();
    TlsPolicy::ApplyTlsDefaults();
    provider = [this]() -> QNetworkAccessManager& {
        return NextNetworkManager();
    };
}

DownloadController::~DownloadController()
{
    qDeleteAll(fileDownloaders);
    fileDownloaders.clear();
    qDeleteAll(networkManagers);
    networkManagers.clear();
    ResetRetryTimers();
}

QNetworkAccessManager& DownloadController::NextNetworkManager()
{
    QMutexLocker locker(&managersMutex);
    if (networkManagers.isEmpty()) {
        for (int i = 0; i < poolSize; ++i) {
            networkManagers.append(new NetworkAccessManager(nullptr));
        }
        managerPosition = 0;
        return *networkManagers.first();
    }
    managerPosition = (managerPosition + 1) % networkManagers.size();
    return *networkManagers.at(managerPosition);
}

bool DownloadController::CheckConnection(const QString& url, int timeoutMs)
{
    const QString target = url.isEmpty() ? ConnectionCheckUrl() : url;
    if (target.isEmpty()) {
        LogError(QStringLiteral("DownloadManager URL to check internet connection invalid"));
        connected = false;
        return false;
    }
    const QString requestUrl = UrlReplacement::Apply(target);
    QNetworkRequest request{QUrl(requestUrl)};
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = NextNetworkManager().head(request);
    // The wait runs the thread's events: a cancel or the release of the list's handle can end this
    // controller (and its network managers with their replies) before the wait returns.
    const QPointer<DownloadController> alive(this);
    const QPointer<QNetworkReply> answer(reply);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
    if (!alive || !answer) {
        return false;
    }

    const QNetworkReply::NetworkError error = reply->error();
    Log::Instance().WriteFormatted(
        LogLevel::Info, false,
        QStringLiteral("DownloadManager: check internet connections status [{}] code [{}] "
                       "url [{}]"),
        reply->errorString(), static_cast<int>(error), requestUrl);
    connected = error == QNetworkReply::NoError || error >= 201;
    if (!connected) {
        LogInfoFormatted("DownloadManager connection error[{}]", reply->errorString());
        LogUserInterfaceError(QStringLiteral(
            "Download failed.\nFailed to establish internet connection. Check your connection settings."));
    }
    reply->deleteLater();
    LogInfoFormatted("DownloadManager check connection: [{0}]",
                     QString::fromLatin1(connected ? "OK" : "ERROR"));
    return connected;
}

void DownloadController::StartDownload()
{
    if (!connected) {
        for (const Job& job : jobs) {
            if (!job.url.isEmpty()) {
                SetConnectionCheckUrl(job.url);
                break;
            }
        }
        const QString checkUrl = ConnectionCheckUrl();
        if (!checkUrl.isEmpty()) {
            const QPointer<DownloadController> alive(this);
            const bool reachable = CheckConnection(checkUrl, DownloadTimings::ConnectionCheckTimeout());
            if (!alive) {
                return;
            }
            if (!reachable) {
                LogError(QStringLiteral("DownloadManager stop execution due to connection error"));
                networkSetupError.store(true);
                Q_EMIT Finished(NetResponse{RC_CONNECTION_SETUP_ERROR, {}});
                return;
            }
        } else {
            LogWarning(QStringLiteral("DownloadManager no url to check connection. Incorrect user input"));
        }
    }
    runningFiles.clear();
    reportedDone.clear();
    reportedFailed.clear();
    ResetRetryTimers();
    retriesLeft.clear();
    givenUp.clear();
    runEnded = false;
    qDeleteAll(fileDownloaders);
    fileDownloaders.clear();
    for (const Job& job : jobs) {
        if (job.url.isEmpty()) {
            continue;
        }
        auto* file = new FileDownloader(job, 0, provider);
        fileDownloaders.append(file);
        connect(file, &FileDownloader::finished, this, &DownloadController::FileDownloaderCompletedEvent,
                Qt::QueuedConnection);
        LogInfo(
            QStringLiteral("Get file size and perform download [%1]").arg(UrlReplacement::Apply(job.url)));
        RequestFileSize(job);
    }
    // A list with nothing to fetch is done at once rather than never.
    if (fileDownloaders.isEmpty()) {
        Q_EMIT Finished(NetResponse{RC_OK, {}});
        Q_EMIT DownloadComplete();
        return;
    }
    // The whole list's amount is known before the first byte and before any size answer.
    Q_EMIT OnProgress(SumReceived(), TotalSize(), 0);
}

void DownloadController::RequestFileSize(const Job& job)
{
    QNetworkRequest request{QUrl(UrlReplacement::Apply(job.url))};
    request.setRawHeader("Accept-Encoding", "*");
    request.setTransferTimeout(DownloadTimings::RangeTimeout());
    QNetworkReply* reply = NextNetworkManager().head(request);
    connect(reply, &QNetworkReply::finished, this, [this, job, reply] { ProceedFileSize(job, reply); });
}

FileDownloader* DownloadController::FindDownloader(const Job& job) const
{
    for (FileDownloader* file : fileDownloaders) {
        if (file->GetJob() == job) {
            return file;
        }
    }
    return nullptr;
}

void DownloadController::ProceedFileSize(Job job, QNetworkReply* networkReply)
{
    if (networkReply == nullptr) {
        return;
    }
    networkReply->deleteLater();
    const QString requestUrl = UrlReplacement::Apply(job.url);
    ResponseCode code = ResponseCodeOf(*networkReply);
    if (code == RC_OK && networkReply->operation() != QNetworkAccessManager::HeadOperation) {
        code = RC_CONNECTION_SETUP_ERROR;
    }
    if (code != RC_OK) {
        LogInfo(QStringLiteral("Download manager: qt response code: [%1]")
                    .arg(static_cast<int>(networkReply->error())));
        LogUserInterfaceError(
            QStringLiteral(
                "Download failed.\nFailed to check file %1 on server. File does not exist or invalid.")
                .arg(requestUrl));
        const NetResponse response{code, {}, {}, HttpStatusOf(*networkReply)};
        if (FileDownloader* file = FindDownloader(job)) {
            ProcessDownloadJobError(response, file);
        } else {
            ReportJob(job, response);
        }
        return;
    }
    const QVariant lengthHeader = networkReply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 size = lengthHeader.isValid() ? lengthHeader.toLongLong() : 0;
    FileDownloader* file = FindDownloader(job);
    if (file != nullptr && file->IsSizeKnown()) {
        LogWarning(
            QStringLiteral("Ignore already received file size in previous request for [%1] File size: [%2] "
                           "Download to [%3]")
                .arg(requestUrl)
                .arg(size)
                .arg(job.path));
        return;
    }
    // A list that a cancel ended reports nothing more, not even a total: a resume asks for the size again.
    if (stopped.load()) {
        LogWarning(QStringLiteral(
                       "Download stopped. Skip file download execution [%1] File size: [%2] Download to [%3]")
                       .arg(requestUrl)
                       .arg(size)
                       .arg(job.path));
        return;
    }
    LogInfo(QStringLiteral(
                "Check file on server: [%1] File size: [%2] Total download size: [%3] Download to [%4]]")
                .arg(requestUrl)
                .arg(size)
                .arg(TotalSize())
                .arg(job.path));
    if (file != nullptr) {
        if (lengthHeader.isValid()) {
            file->SetSize(size);
        } else {
            LogWarning(QStringLiteral("Server gave no size for [%1]: downloading it as one stream.")
                           .arg(requestUrl));
            file->SetSizeUnannounced();
        }
        if (runningFiles.size() < maxFilesAtOnce) {
            StartFile(file);
        }
    }
    StartProgressTimer();
}

void DownloadController::StartFile(FileDownloader* file)
{
    runningFiles.insert(file);
    if (file->IsStopped()) {
        file->Resume();
    } else {
        file->Start();
    }
}

void DownloadController::StartWaitingFiles()
{
    for (FileDownloader* file : fileDownloaders) {
        if (stopped.load() || runningFiles.size() >= maxFilesAtOnce) {
            break;
        }
        // A stopped file waiting for its retry, or given up, is not started; a file that is no longer
        // waiting for its retry takes the next free place like any other.
        if (file->IsSizeKnown() && !file->IsStarted() && !file->IsCompleted() &&
            !runningFiles.contains(file) && !retryTimers.contains(file) && !givenUp.contains(file)) {
            StartFile(file);
        }
    }
}

int DownloadController::CountCompleted() const
{
    int count = 0;
    for (const FileDownloader* file : fileDownloaders) {
        count += file->IsCompleted() ? 1 : 0;
    }
    return count;
}

void DownloadController::FileDownloaderCompletedEvent(NetResponse mNetResponse)
{
    auto* file = qobject_cast<FileDownloader*>(sender());
    if (file == nullptr || !fileDownloaders.contains(file)) {
        LogError(QStringLiteral("Download manager: null file downloader sender pointer"));
        return;
    }
    LogInfo(QStringLiteral("Finished job [%1] status [%2]")
                .arg(file->RequestUrl(), ResponseCodeName(mNetResponse.code)));
    // A file reports a failure only once it has stopped; one that runs again was resumed after the stop this
    // report tells of, and its transfer goes on.
    if (mNetResponse.code != RC_OK && !file->IsStopped()) {
        LogInfo(QStringLiteral("Ignore the earlier stop of [%1]: it runs again.").arg(file->RequestUrl()));
        return;
    }
    // A file may finish writing while its report is still queued behind the cancel that ended the list; the
    // list has answered already, so the file is reported by the resume that goes on with the list.
    if (runEnded && mNetResponse.code == RC_OK) {
        LogInfo(QStringLiteral("The list has ended before [%1] was reported: a resume reports it.")
                    .arg(file->RequestUrl()));
        runningFiles.remove(file);
        return;
    }
    int completedFiles = 0;
    {
        QMutexLocker locker(&jobsMutex);
        runningFiles.remove(file);
        if (mNetResponse.code == RC_OK && file->IsCompleted()) {
            reportedDone.insert(file);
        }
        completedFiles = reportedDone.size();
        LogInfo(QStringLiteral("Completed jobs [%1/%2]").arg(completedFiles).arg(fileDownloaders.size()));
    }
    if (mNetResponse.code != RC_OK) {
        ProcessDownloadJobError(mNetResponse, file);
        return;
    }
    // The amount counts the file's last bytes before the file is handed on: its caller checks it at once,
    // and a report of the amount that came only with the next sample would then be too late to be seen.
    Q_EMIT OnProgress(SumReceived(), TotalSize(), AverageSpeed());
    Q_EMIT FileDownloadComplete(file->GetJob(), mNetResponse);
    if (!FinishIfSettled(mNetResponse)) {
        StartWaitingFiles();
    }
}

void DownloadController::ProcessDownloadJobError(const NetResponse& response, FileDownloader* file)
{
    LogWarningFormatted("ProcessDownloadJobError: file {0}", file->RequestUrl());
    runningFiles.remove(file);
    // The files a cancel stopped only report it.
    if (stopped.load()) {
        ReportJob(file->GetJob(), response);
        return;
    }
    const std::uint8_t left = retriesLeft.value(file, configuredRetries);
    const bool retry = response.code != RC_OK && response.code != RC_CANCELED &&
                       response.code != RC_FILE_SYSTEM_ERROR && left > 0;
    if (retry) {
        LogWarningFormatted("DownloadManager: Download retry required. remaining attempts: {0}",
                            static_cast<int>(left));
        ScheduleRetry(file);
    } else {
        GiveUp(file, response);
    }
    // One file failing stops no other: the place it had goes to the next file waiting.
    if (!FinishIfSettled(response)) {
        StartWaitingFiles();
    }
}

void DownloadController::ScheduleRetry(FileDownloader* file)
{
    const auto left = static_cast<std::uint8_t>(retriesLeft.value(file, configuredRetries) - 1);
    retriesLeft.insert(file, left);
    ResetRetryTimer(file);
    const int interval = DownloadTimings::RetryInterval();
    LogInfoFormatted(
        "DownloadManager: Start Retry download timer for {0} ms .Download retry remaining attempts: {1} ",
        interval, static_cast<int>(left));
    // A child, so a timer still pending when the controller goes is freed with it.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, file] { RetryFile(file); });
    retryTimers.insert(file, timer);
    timer->start(interval);
    Q_EMIT RetryScheduled();
}

void DownloadController::RetryFile(FileDownloader* file)
{
    ResetRetryTimer(file);
    if (stopped.load() || file->IsCompleted()) {
        return;
    }
    if (!file->IsSizeKnown()) {
        LogInfoFormatted("Resume: file size unknown, request file size [{0}] ", file->RequestUrl());
        RequestFileSize(file->GetJob());
    } else if (runningFiles.size() < maxFilesAtOnce) {
        StartFile(file);
    }
    // Otherwise it waits for the next free place.
}

void DownloadController::GiveUp(FileDownloader* file, const NetResponse& response)
{
    if (givenUp.isEmpty()) {
        firstGiveUp = response;
    }
    givenUp.insert(file);
    // A later resume starts the file with a full budget.
    retriesLeft.remove(file);
    ReportJob(file->GetJob(), response);
}

bool DownloadController::FinishIfSettled(const NetResponse& last)
{
    if (runEnded) {
        return true;
    }
    // Done means reported done: a file may have finished writing while its report is still on its way.
    for (const FileDownloader* file : fileDownloaders) {
        if (!reportedDone.contains(file) && !givenUp.contains(file)) {
            return false;
        }
    }
    runEnded = true;
    StopProgressTimer();
    UpdateProgressTimeout();
    if (!givenUp.isEmpty()) {
        Q_EMIT Finished(firstGiveUp);
        return true;
    }
    Q_EMIT Finished(last);
    Q_EMIT DownloadComplete();
    return true;
}

void DownloadController::ReportJob(const Job& job, const NetResponse& response)
{
    if (reportedFailed.contains(job)) {
        return;
    }
    reportedFailed.append(job);
    Q_EMIT FileDownloadComplete(job, response);
}

void DownloadController::StopAllJobs(const NetResponse& response)
{
    stopped.store(true);
    LogInfo(QStringLiteral("Try to stop all jobs"));
    StopProgressTimer();
    // Stopped already, the files waiting for their retry report nothing of their own.
    QList<Job> waiting;
    for (auto it = retryTimers.cbegin(); it != retryTimers.cend(); ++it) {
        waiting.append(it.key()->GetJob());
    }
    ResetRetryTimers();
    for (FileDownloader* file : fileDownloaders) {
        file->Cancel(response.code);
    }
    runningFiles.clear();
    retriesLeft.clear();
    // The list answers once: completions still on their way do not end it again.
    runEnded = true;
    Q_EMIT Finished(response);
    for (const Job& job : std::as_const(waiting)) {
        ReportJob(job, response);
    }
}

void DownloadController::ExternalCancel()
{
    if (stopped.load() || runEnded) {
        LogWarning(QStringLiteral("Get external cancel, but already stopped"));
        return;
    }
    LogInfo(QStringLiteral("Get external cancel."));
    StopAllJobs(NetResponse{RC_CANCELED, {}});
}

void DownloadController::ResumeDownload()
{
    if (!stopped.load() && !networkSetupError.load() && givenUp.isEmpty()) {
        LogWarning(QStringLiteral("Ignore resume download, already in progress"));
        return;
    }
    const bool cancelled = stopped.exchange(false);
    if (networkSetupError.load()) {
        networkSetupError.store(false);
        LogInfo(QStringLiteral("Resume download after network setup error"));
        StartDownload();
        return;
    }
    // After a cancel every file goes again; otherwise the given-up ones, while the others carry on.
    const QSet<const FileDownloader*> again = givenUp;
    givenUp.clear();
    reportedFailed.clear();
    runEnded = false;
    LogInfo(QStringLiteral("Resume download. Completed jobs[%1/%2]")
                .arg(CountCompleted())
                .arg(fileDownloaders.size()));
    for (FileDownloader* file : fileDownloaders) {
        if (file->IsCompleted()) {
            // One that completed after the cancel had ended the list was never reported: it reports now.
            if (cancelled && !reportedDone.contains(file)) {
                file->Resume();
            }
            continue;
        }
        if (!cancelled && !again.contains(file)) {
            continue;
        }
        if (!file->IsSizeKnown()) {
            LogInfoFormatted("Resume: file size unknown, request file size [{0}] ", file->RequestUrl());
            RequestFileSize(file->GetJob());
        } else if (runningFiles.size() < maxFilesAtOnce) {
            StartFile(file);
        }
    }
    StartProgressTimer();
}

void DownloadController::ResetRetryTimer(const FileDownloader* file)
{
    QTimer* timer = retryTimers.take(file);
    if (timer == nullptr) {
        return;
    }
    LogInfo(QStringLiteral("DownloadManager: Reset retry download timer"));
    timer->stop();
    disconnect(timer, nullptr, this, nullptr);
    timer->deleteLater();
}

void DownloadController::ResetRetryTimers()
{
    const QList<const FileDownloader*> waiting = retryTimers.keys();
    for (const FileDownloader* file : waiting) {
        ResetRetryTimer(file);
    }
}

qint64 DownloadController::SumReceived() const
{
    qint64 sum = 0;
    for (const FileDownloader* file : fileDownloaders) {
        sum += file->ReceivedBytes();
    }
    return sum;
}

qint64 DownloadController::TotalSize() const
{
    // A file the server has not sized (yet, or at all, as one it refuses) counts with the size its job
    // gives: the total is the whole list's from the first report on, not the sum of the answers so far.
    qint64 total = 0;
    for (const FileDownloader* file : fileDownloaders) {
        total +=
            file->IsSizeKnown() && file->Size() > 0 ? file->Size() : qMax<qint64>(0, file->GetJob().size);
    }
    return total;
}

void DownloadController::StartProgressTimer()
{
    if (progressTimer != nullptr) {
        return;
    }
    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &DownloadController::UpdateProgressTimeout);
    progressTimer->start(DownloadTimings::ProgressInterval());
    speedSamples.clear();
    lastSampleBytes.store(SumReceived());
}

void DownloadController::UpdateProgressTimeout()
{
    const qint64 current = SumReceived();
    // A resumed range is fetched again from its start, so the count can fall back; no bytes arrived then.
    const qint64 speed =
        qMax<qint64>(0, (current - lastSampleBytes.load()) * 1000 / DownloadTimings::ProgressInterval());
    speedSamples.append(speed);
    lastSampleBytes.store(current);
    if (speedSamples.size() > maxSpeedSamples) {
        speedSamples.removeFirst();
    }
    Q_EMIT OnProgress(current, TotalSize(), AverageSpeed());
}

qint64 DownloadController::AverageSpeed() const
{
    qint64 average = 0;
    for (const qint64 sample : speedSamples) {
        average += sample / speedSamples.size();
    }
    return average;
}

void DownloadController::StopProgressTimer()
{
    if (progressTimer == nullptr) {
        return;
    }
    progressTimer->stop();
    disconnect(progressTimer, nullptr, this, nullptr);
    progressTimer->deleteLater();
    progressTimer = nullptr;
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_DownloadController.cpp"
