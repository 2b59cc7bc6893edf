#pragma once

#include "core/download/ResponseCode.h"

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QNetworkReply>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

namespace BramoInstaller::Core::DownloadManager {

/// One range request of a file download, written through its own handle at the range's offset of the
/// pre-sized target. A range is written only from a 206 reply whose Content-Range names exactly this
/// range, and never past its end; a range reply that ends short is a failure. The whole-file form
/// (for servers that ignore ranges or send no length) sends no Range header and takes a 200 reply; it may
/// carry a limit, past which the stream is cut off as wrong content. A request whose answer turns out wrong
/// is aborted at once, so a server that never stops sending holds neither the connection nor the disk.
class ChunkDownloader : public QObject
{
    Q_OBJECT

public:
    /// A range [start, end], end inclusive.
    ChunkDownloader(const QString& url, const QString& path, qint64 start, qint64 end);
    /// A range [start, end] owned through the event loop: a chunk may be let go of inside its own slots.
    static std::shared_ptr<ChunkDownloader> CreateRange(const QString& url, const QString& path, qint64 start,
                                                        qint64 end);
    /// The whole file in one stream; length -1 when the server gave none. More than `limit` bytes
    /// (when not negative) fail the stream with RC_REQUESTED_CONTENT_ERROR.
    static std::shared_ptr<ChunkDownloader> CreateWholeFile(const QString& url, const QString& path,
                                                            qint64 length, qint64 limit = -1);

    bool operator==(const ChunkDownloader& other) const { return start == other.start && end == other.end; }

    qint64 Start() const { return start; }
    qint64 End() const { return end; }
    /// Bytes the range holds; -1 for a whole file of unknown length.
    qint64 Length() const { return wholeFile && end < 0 ? -1 : end - start + 1; }
    bool IsWholeFile() const { return wholeFile; }
    qint64 Written() const { return written; }
    /// The HTTP status of an answer that refused the range (400 and above); 0 when none did.
    int RefusalStatus() const { return refusalStatus; }
    /// The Range header value, empty for the whole-file form.
    QByteArray RangeHeader() const;

    bool IsActive() const { return active.load(); }
    void SetActive(bool on) { active.store(on); }

    /// Takes a new request for the range; what the previous one wrote is written again from the start.
    void Attach(QNetworkReply* reply);
    /// Aborts the running request, if any.
    void Abort();
    /// The owning file downloader is being destroyed, outside any slot of this chunk: the last
    /// reference then deletes the chunk at once rather than through an event loop that may have ended.
    void SetOwnerGone() { ownerGone = true; }

Q_SIGNALS:
    void ChunkDownloadCompleted(BramoInstaller::Core::DownloadManager::ResponseCode code);
    void UpdateProgress(qint64 bytesReceived);
    /// The server answered the range with the whole file (200); nothing of it was written.
    void RangeNotSupported();

public Q_SLOTS:
    void DataAvailable();
    void DataTransferCompleted();

private:
    enum class Verdict
    {
        Accept,
        Reject,
        NotRanged,
    };

    Verdict CheckResponse(const QNetworkReply& reply) const;
    void Consume(QNetworkReply& reply);
    bool WriteData(const QByteArray& data);
    /// Records the answer as wrong content and ends its request.
    void FailContent(QNetworkReply& reply);
    void NoteRefusal(const QNetworkReply& reply);
    void Report(ResponseCode code);

    QString url;
    QString path;
    std::shared_ptr<QFile> file;
    bool fileOpen = false;
    std::shared_ptr<QMutex> mutex;
    std::atomic<bool> active{false};
    qint64 start;
    qint64 end;
    QNetworkReply* currentReply = nullptr; // owned by its network manager

    bool ownerGone = false;
    bool wholeFile = false;
    qint64 limit = -1; // most bytes a whole-file stream may bring; -1 for no limit
    qint64 written = 0;
    bool checked = false;
    bool reported = false;
    bool superseded = false;
    ResponseCode failure = RC_OK;
    int refusalStatus = 0;
};

} // namespace BramoInstaller::Core::DownloadManager
