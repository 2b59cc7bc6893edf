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
    : QObject(nullptr), jobs(jobs), configuredRetries(retries), remainingRetries(retries)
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
    ResetRetryTimer();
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
    totalSize.store(0);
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
    }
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
        ProcessDownloadJobError(NetResponse{code, {}, {}, HttpStatusOf(*networkReply)}, job);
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
    totalSize.fetch_add(size);
    LogInfo(QStringLiteral(
                "Check file on server: [%1] File size: [%2] Total download size: [%3] Download to [%4]]")
                .arg(requestUrl)
                .arg(size)
                .arg(totalSize.load())
                .arg(job.path));
    if (file != nullptr) {
        if (lengthHeader.isValid()) {
            file->SetSize(size);
        } else {
            LogWarning(QStringLiteral("Server gave no size for [%1]: downloading it as one stream.")
                           .arg(requestUrl));
            file->SetSizeUnannounced();
        }
        if (stopped.load()) {
            LogWarning(QStringLiteral(
                           "Download stopped. Skip file download execution [%1] File size: [%2] Download to "
                           "[%3]")
                           .arg(requestUrl)
                           .arg(size)
                           .arg(job.path));
        } else if (runningFiles.size() < maxFilesAtOnce) {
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
        if (file->IsSizeKnown() && !file->IsStarted() && !file->IsCompleted() &&
            !runningFiles.contains(file)) {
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
        ProcessDownloadJobError(mNetResponse, file->GetJob());
        return;
    }
    // The amount counts the file's last bytes before the file is handed on: its caller checks it at once,
    // and a report of the amount that came only with the next sample would then be too late to be seen.
    Q_EMIT OnProgress(SumReceived(), totalSize.load(), AverageSpeed());
    Q_EMIT FileDownloadComplete(file->GetJob(), mNetResponse);
    if (completedFiles < fileDownloaders.size()) {
        StartWaitingFiles();
        return;
    }
    StopProgressTimer();
    UpdateProgressTimeout();
    Q_EMIT Finished(mNetResponse);
    Q_EMIT DownloadComplete();
}

void DownloadController::ProcessDownloadJobError(const NetResponse& response, const Job& job)
{
    LogWarningFormatted("ProcessDownloadJobError: file {0}", UrlReplacement::Apply(job.url));
    // The echoes of a stop (each stopped file reporting) decide no retry of their own.
    if (!retryPending.load() && !stopped.load()) {
        const bool retry = response.code != RC_OK && response.code != RC_CANCELED &&
                           response.code != RC_FILE_SYSTEM_ERROR && remainingRetries > 0;
        retryPending.store(retry);
        if (retry) {
            LogWarningFormatted("DownloadManager: Download retry required. remaining attempts: {0}",
                                static_cast<int>(remainingRetries));
        }
    }
    if (!retryPending.load()) {
        ReportJob(job, response);
    }
    if (!stopped.load()) {
        StopAllJobs(response, retryPending.load());
    }
}

void DownloadController::ReportJob(const Job& job, const NetResponse& response)
{
    if (reportedFailed.contains(job)) {
        return;
    }
    reportedFailed.append(job);
    Q_EMIT FileDownloadComplete(job, response);
}

void DownloadController::StopAllJobs(const NetResponse& response, bool retry)
{
    stopped.store(true);
    LogInfo(QStringLiteral("Try to stop all jobs"));
    StopProgressTimer();
    for (FileDownloader* file : fileDownloaders) {
        file->Cancel(response.code);
    }
    runningFiles.clear();
    if (!retry) {
        ResetRetryTimer();
        remainingRetries = configuredRetries;
        Q_EMIT Finished(response);
        return;
    }
    --remainingRetries;
    ResetRetryTimer();
    const int interval = DownloadTimings::RetryInterval();
    LogInfoFormatted(
        "DownloadManager: Start Retry download timer for {0} ms .Download retry remaining attempts: {1} ",
        interval, static_cast<int>(remainingRetries));
    // A child, so a timer still pending when the controller goes is freed with it.
    retryTimer = new QTimer(this);
    retryTimer->setSingleShot(true);
    connect(retryTimer, &QTimer::timeout, this, &DownloadController::ResumeDownload);
    retryTimer->start(interval);
    Q_EMIT RetryScheduled();
}

void DownloadController::ExternalCancel()
{
    if (stopped.load()) {
        LogWarning(QStringLiteral("Get external cancel, but already stopped"));
        return;
    }
    LogInfo(QStringLiteral("Get external cancel."));
    ResetRetryTimer();
    StopAllJobs(NetResponse{RC_CANCELED, {}}, false);
}

void DownloadController::ResumeDownload()
{
    retryPending.store(false);
    if (!stopped.load() && !networkSetupError.load()) {
        LogWarning(QStringLiteral("Ignore resume download, already in progress"));
        return;
    }
    stopped.store(false);
    if (networkSetupError.load()) {
        networkSetupError.store(false);
        LogInfo(QStringLiteral("Resume download after network setup error"));
        StartDownload();
        return;
    }
    runningFiles.clear();
    reportedFailed.clear();
    LogInfo(QStringLiteral("Resume download. Completed jobs[%1/%2]")
                .arg(CountCompleted())
                .arg(fileDownloaders.size()));
    for (FileDownloader* file : fileDownloaders) {
        if (file->IsCompleted()) {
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

void DownloadController::ResetRetryTimer()
{
    LogInfo(QStringLiteral("DownloadManager: Reset retry download timer"));
    if (retryTimer != nullptr) {
        retryTimer->stop();
        disconnect(retryTimer, nullptr, this, nullptr);
        retryTimer->deleteLater();
        retryTimer = nullptr;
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
    Q_EMIT OnProgress(current, totalSize.load(), AverageSpeed());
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
