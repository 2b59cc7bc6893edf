#pragma once

#include "core/download/Job.h"
#include "core/download/NetResponse.h"
#include "core/utils/ExecutionTimer.h"
#include "installer/engine/InstallerEnums.h"
#include "installer/operations/PayloadData.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
class ReplyJobsDownload;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::InstallClient {

class ChecksumWorker;

/// Makes a flat list of payload files present and verified on disk: files that may be taken from disk are
/// verified (or copied from their local source) on a checksum thread of the collector's own, the others are
/// downloaded through the download manager and verified on the same thread, and every file's result is
/// reported through ChecksumVerified. Knows nothing of packages.
///
/// The missing files are downloaded at once, while the files on disk are still being checked; files found
/// wrong on disk follow in a second download once every check is done. A collector serves one collection;
/// all its slots run on the thread that owns it.
class PayloadCollector : public QObject
{
    Q_OBJECT

public:
    /// The download manager is not owned and must outlive the collector.
    explicit PayloadCollector(Core::DownloadManager::IDownloadManager* downloadManager);
    ~PayloadCollector() override;

    void Start(const QList<PayloadData>& payloads);
    /// Ends the collection for good: the downloads are cancelled and queued checks dropped.
    void Stop();
    /// Continues after a reported download failure or connection error.
    void Resume();
    /// The sizes of the files that Start sent to be downloaded, as the manifests give them.
    quint64 ExpectedDownload() const { return expectedDownload; }

Q_SIGNALS:
    void ChecksumVerified(QString path, bool ok);
    void DownloadProgress(quint64 current, quint64 total, quint64 speed);
    /// A failed download is being tried again.
    void DownloadRetrying();
    void FileIntegrityCheckProgress(QString filePath, int progress);
    void Done(BramoInstaller::InstallClient::ExecutionStatus status);
    void DownloadSuppressed(BramoInstaller::InstallClient::ExecutionStatus status);
    void ConnectionError();
    void PayloadDownloadFailed(QString url, int httpStatus = 0);

public Q_SLOTS:
    void DownloadJobDone(BramoInstaller::Core::DownloadManager::Job job,
                         BramoInstaller::Core::DownloadManager::NetResponse response);
    void ExistingFileVerificationCompleted(QString url, QString path, bool ok);
    void ChecksumVerifiedSlot(QString path, bool ok);
    void DownloadFinished(BramoInstaller::Core::DownloadManager::NetResponse response);

private:
    enum class DownloadVariant
    {
        Start,   // the files missing when the collection started
        Recheck, // the files found wrong on disk
    };

    void StartDownload(const QList<Core::DownloadManager::Job>& jobs, DownloadVariant variant);
    /// One list's report, passed on as the amounts of every list of the collection together.
    void ListProgress(const Core::DownloadManager::ReplyJobsDownload* list, quint64 current, quint64 total,
                      quint64 speed);
    /// The download of the payload, hashed while it is written when there is a checksum to compare.
    static Core::DownloadManager::Job DownloadJobOf(const PayloadData& payload);
    void EmitSuccessOnce();
    void StartDownloadTimer();
    void FinishDownloadTimer();

    Core::DownloadManager::IDownloadManager* downloadManager; // not owned
    QThread checksumThread;
    QPointer<ChecksumWorker> worker; // lives on the checksum thread, deleted when it ends
    Core::Utils::ExecutionTimer downloadTimer{QStringLiteral("PayloadCollector")};
    bool downloadTimerRunning = false;
    qint64 downloadSeconds = 0;
    QList<PayloadData> payloads;
    QHash<QString, qsizetype> destinationIndex; // destination -> position in payloads
    QList<Core::DownloadManager::Job> downloadList;
    /// Owned handles of the running or paused download lists, deleted with the collector.
    QList<Core::DownloadManager::ReplyJobsDownload*> downloadJobs;
    QList<Core::DownloadManager::ReplyJobsDownload*> runningJobs;
    struct ListAmounts
    {
        quint64 current = 0;
        quint64 total = 0;
        quint64 speed = 0;
    };
    /// The last report of each list, so that the files found wrong on disk and the files that were missing
    /// count as one download.
    QHash<const Core::DownloadManager::ReplyJobsDownload*, ListAmounts> listAmounts;
    QString failedUrl;
    /// Set once PayloadDownloadFailed went out for failedUrl; the list's end then reports nothing more.
    bool payloadFailureReported = false;
    quint64 expectedDownload = 0;
    int existingLeft = 0;
    int payloadsLeft = 0;
    bool succeeded = false;
    std::atomic<bool> stopped{false};
    QMetaObject::Connection workerConnection;
};

} // namespace BramoInstaller::InstallClient
