#pragma once

#include "core/download/ChunkDownloader.h"
#include "core/download/IReplyRequest.h"
#include "core/download/Job.h"
#include "core/download/WrittenFileDigest.h"

#include <QList>
#include <QMutex>
#include <QNetworkAccessManager>

#include <atomic>
#include <functional>
#include <memory>

namespace BramoInstaller::Core::DownloadManager {

/// Downloads one file of a list: pre-sizes the target, fetches it in 8 MiB ranges (six at a time)
/// written at their offsets, and stops and resumes at range granularity. A server that ignores ranges
/// or gives no length gets one whole-file stream instead. A job that names its file's size is never written
/// past it: a larger announced size fails before any byte is fetched, and a stream that goes on past it is
/// cut off, both as RC_REQUESTED_CONTENT_ERROR. What a stopped stream or a failed write left on disk is
/// removed, and such a file starts over when resumed. When the job asks for a digest, the file is hashed in
/// file order while its ranges are written, and its completion carries the digest. Lives on its
/// controller's thread.
class FileDownloader : public IReplyRequest
{
    Q_OBJECT

public:
    /// Hands out the network manager for the next request.
    using NetworkManagerProvider = std::function<QNetworkAccessManager&()>;

    static constexpr qint64 chunkSize = 0x800000;
    static constexpr int maxChunksInFlight = 6;

    FileDownloader(const Job& job, qint64 size, NetworkManagerProvider provider);
    ~FileDownloader() override;

    void Start();
    void Resume();
    /// Stops the file; its result carries the code and the HTTP status of a refusal, if there was one.
    void Cancel(ResponseCode code, int httpStatus = 0);

    const Job& GetJob() const { return job; }
    /// The URL requests are made for, after the process-wide replacements.
    QString RequestUrl() const;

    qint64 Size() const { return size; }
    /// The size the server announced; the file then counts as known and ready to start.
    void SetSize(qint64 bytes);
    /// The server gave no length: the file is fetched as one stream of whatever length comes.
    void SetSizeUnannounced();
    bool IsSizeKnown() const { return sizeKnown.load(); }
    bool IsStarted() const { return started.load(); }
    bool IsStopped() const { return stopped.load(); }
    bool IsCompleted() const { return completed.load(); }
    qint64 ReceivedBytes() const { return receivedBytes.load(); }
    int ActiveChunks() const { return activeChunks.load(); }
    /// The ranges not yet written, in file order.
    QList<std::shared_ptr<ChunkDownloader>> PendingChunks() const;

private:
    bool PrepareTargetFile();
    void SplitIntoChunks();
    void StartPendingChunks();
    void StartChunk(const std::shared_ptr<ChunkDownloader>& chunk);
    void ChunkCompleted(const std::shared_ptr<ChunkDownloader>& chunk);
    void SwitchToWholeFile();
    /// Hashes what is now written without a gap from the start of the file.
    void AdvanceDigest();
    void Finish(ResponseCode code);
    /// True when the server announces more than the job allows.
    bool ExceedsLimit() const;
    /// Removes what was written of the file; a resume then starts it over.
    void DiscardPartialFile();

    std::atomic<qint64> receivedBytes{0};
    Job job;
    qint64 size;
    std::atomic<bool> sizeKnown{false};
    std::atomic<bool> started{false};
    NetworkManagerProvider provider;
    std::atomic<bool> stopped{false};
    mutable QMutex chunkMutex;
    QList<std::shared_ptr<ChunkDownloader>> chunks;
    std::atomic<int> activeChunks{0};
    std::atomic<bool> completed{false};

    bool sizeAnnounced = true;
    bool wholeFile = false;                    // the server does not honour ranges
    std::unique_ptr<WrittenFileDigest> digest; // null when the job asks for none
    QString digestText;                        // the finished file's digest
};

} // namespace BramoInstaller::Core::DownloadManager
