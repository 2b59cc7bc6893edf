#pragma once

#include "core/download/FileDownloader.h"
#include "core/download/Job.h"
#include "core/download/NetResponse.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <cstdint>

class QNetworkReply;

namespace BramoInstaller::Core::DownloadManager {

class NetworkAccessManager;

/// Runs one download list: checks the connection, asks every file's size at once, downloads up to
/// three files at a time over a pool of three network managers, samples progress and speed, and reports
/// each job and the list. A file that fails is tried again on its own after the retry interval, twice, and
/// then given up; the other transfers go on meanwhile. The list ends when every file is downloaded or given
/// up, with the first give-up's answer; a resume tries the given-up files again.
class DownloadController : public QObject
{
    Q_OBJECT

public:
    static constexpr int poolSize = 3;
    static constexpr int maxFilesAtOnce = 3;
    static constexpr int maxSpeedSamples = 5;

    DownloadController(const QList<Job>& jobs, std::uint8_t retries);
    ~DownloadController() override;

    /// HEADs the URL (or the remembered URL of the last list when it is empty) and waits for the answer;
    /// a server that answers at all, even with an error status, counts as connected.
    bool CheckConnection(const QString& url, int timeoutMs);

    /// The URL that connection checks fall back to: the first job URL of the last list that had one.
    static QString ConnectionCheckUrl();
    static void SetConnectionCheckUrl(const QString& url);

Q_SIGNALS:
    void OnProgress(qint64 current, qint64 total, qint64 speed);
    /// A file failed and is tried again once the retry interval has passed.
    void RetryScheduled();
    void Finished(BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);
    void FileDownloadComplete(BramoInstaller::Core::DownloadManager::Job job,
                              BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);
    void DownloadComplete();

public Q_SLOTS:
    void StartDownload();
    void ProceedFileSize(BramoInstaller::Core::DownloadManager::Job job, QNetworkReply* networkReply);
    void ResumeDownload();
    void FileDownloaderCompletedEvent(BramoInstaller::Core::DownloadManager::NetResponse mNetResponse);
    void ExternalCancel();

private Q_SLOTS:
    void UpdateProgressTimeout();

private:
    QNetworkAccessManager& NextNetworkManager();
    void RequestFileSize(const Job& job);
    FileDownloader* FindDownloader(const Job& job) const;
    void StartFile(FileDownloader* file);
    void StartWaitingFiles();
    int CountCompleted() const;
    void ReportJob(const Job& job, const NetResponse& response);
    void ProcessDownloadJobError(const NetResponse& response, FileDownloader* file);
    void ScheduleRetry(FileDownloader* file);
    void RetryFile(FileDownloader* file);
    void GiveUp(FileDownloader* file, const NetResponse& response);
    /// Ends the run once every file is downloaded or given up; the last answer stands for a whole success.
    bool FinishIfSettled(const NetResponse& last);
    void StopAllJobs(const NetResponse& response);
    void ResetRetryTimer(const FileDownloader* file);
    void ResetRetryTimers();
    void StartProgressTimer();
    void StopProgressTimer();
    qint64 SumReceived() const;
    /// Every file of the list: the size the server announced, or the job's own until it has.
    qint64 TotalSize() const;
    qint64 AverageSpeed() const;

    std::atomic<bool> stopped{false};
    std::atomic<bool> networkSetupError{false};
    bool connected = false;
    FileDownloader::NetworkManagerProvider provider;
    QList<NetworkAccessManager*> networkManagers; // owned
    int managerPosition = 0;
    QMutex managersMutex;
    QMutex jobsMutex;
    QList<FileDownloader*> fileDownloaders; // owned
    QSet<const FileDownloader*> runningFiles;
    QSet<const FileDownloader*> reportedDone; // completions handled, so the list ends after the last one
    QList<Job> reportedFailed;                // jobs reported failed in this run, each reported once
    QTimer* progressTimer = nullptr;          // owned
    QHash<const FileDownloader*, QTimer*> retryTimers;      // files waiting for their retry; owned timers
    QHash<const FileDownloader*, std::uint8_t> retriesLeft; // files that failed before; others have all
    QSet<const FileDownloader*> givenUp;                    // failed for good until a resume
    NetResponse firstGiveUp;                                // what the run ends with when not all came
    bool runEnded = false;                                  // Finished went out for this run
    std::atomic<qint64> lastSampleBytes{0};
    QList<qint64> speedSamples;
    QList<Job> jobs;
    std::uint8_t configuredRetries;
};

} // namespace BramoInstaller::Core::DownloadManager
