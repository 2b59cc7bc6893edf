/*
 * Receives one HTTP reply, for a byte range or a whole file, and writes its body at the right
 * place in a file on disk. Attach starts an attempt; DataAvailable passes incoming blocks to
 * Consume, which checks the answer before the first write, and DataTransferCompleted takes the
 * remaining bytes, closes the file and settles the result. An attempt signals
 * ChunkDownloadCompleted or RangeNotSupported, not both. The two slots identify their reply by
 * sender(), so they work only when a reply's signal calls them.
 */
#include "core/download/ChunkDownloader.h"

#include "core/log/Log.h"

#include <QMutexLocker>
#include <QRegularExpression>

namespace BramoInstaller::Core::DownloadManager {

namespace {

const char* const diskErrorText =
    "Download failed.\nFailed to save file %1 on disk - file system error occurred.";

// "bytes FIRST-LAST/TOTAL" with TOTAL possibly "*".
bool ParseContentRange(const QByteArray& value, qint64& first, qint64& last)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(value));
    if (!match.hasMatch()) {
        return false;
    }
    bool firstOk = false;
    bool lastOk = false;
    first = match.captured(1).toLongLong(&firstOk);
    last = match.captured(2).toLongLong(&lastOk);
    return firstOk && lastOk;
}

} // namespace

ChunkDownloader::ChunkDownloader(const QString& url, const QString& path, qint64 start, qint64 end)
    : url(url), path(path), file(std::make_shared<QFile>(path)), mutex(std::make_shared<QMutex>()),
      start(start), end(end)
{
}

std::shared_ptr<ChunkDownloader> ChunkDownloader::CreateRange(const QString& url, const QString& path,
                                                              qint64 start, qint64 end)
{
    return std::shared_ptr<ChunkDownloader>(new ChunkDownloader(url, path, start, end),
                                            [](ChunkDownloader* object) {
                                                // The last reference may be dropped inside a slot
                                                // that one of this object's own signals called, so
                                                // deletion normally waits for the event loop. With
                                                // ownerGone set it happens at once and needs no
                                                // loop.
                                                if (object->ownerGone) {
                                                    delete object;
                                                } else {
                                                    object->deleteLater();
                                                }
                                            });
}

std::shared_ptr<ChunkDownloader> ChunkDownloader::CreateWholeFile(const QString& url, const QString& path,
                                                                  qint64 length, qint64 limit)
{
    // The end is inclusive: a length of 500 becomes the range 0 to 499. A negative limit is stored
    // as -1 and switches off the size limit in Consume.
    std::shared_ptr<ChunkDownloader> chunk = CreateRange(url, path, 0, length < 0 ? -1 : length - 1);
    chunk->wholeFile = true;
    chunk->limit = limit < 0 ? -1 : limit;
    return chunk;
}

QByteArray ChunkDownloader::RangeHeader() const
{
    if (wholeFile) {
        return {};
    }
    return "bytes=" + QByteArray::number(start) + "-" + QByteArray::number(end);
}

// Clears the state of the previous attempt, so a chunk can be tried again from its start.
// refusalStatus is not cleared and still holds the last HTTP refusal.
void ChunkDownloader::Attach(QNetworkReply* reply)
{
    currentReply = reply;
    written = 0;
    checked = false;
    reported = false;
    superseded = false;
    failure = RC_OK;
}

void ChunkDownloader::Abort()
{
    if (currentReply != nullptr) {
        // abort() emits the finished signal before it returns, so DataTransferCompleted can run,
        // and clear currentReply, inside this call.
        currentReply->abort();
    }
}

ChunkDownloader::Verdict ChunkDownloader::CheckResponse(const QNetworkReply& reply) const
{
    const int status = HttpStatusOf(reply);
    if (wholeFile) {
        if (status != 200) {
            return Verdict::Reject;
        }
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        // The sizes are compared only when both are known; an answer without Content-Length is
        // accepted and measured as it arrives.
        return Length() >= 0 && length.isValid() && length.toLongLong() != Length() ? Verdict::Reject
                                                                                    : Verdict::Accept;
    }
    // A 200 means the server ignored the range and sends the file from byte 0. Written at start,
    // those bytes would land in the wrong place.
    if (status == 200) {
        return Verdict::NotRanged;
    }
    qint64 first = -1;
    qint64 last = -1;
    // Both ends must match exactly: for 100-199, an answer of "bytes 100-149/500" is rejected,
    // although its bytes belong to the range.
    if (status != 206 || !ParseContentRange(reply.rawHeader("Content-Range"), first, last) ||
        first != start || last != end) {
        return Verdict::Reject;
    }
    return Verdict::Accept;
}

void ChunkDownloader::DataAvailable()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr || reply != currentReply) {
        return;
    }
    Consume(*reply);
}

void ChunkDownloader::Consume(QNetworkReply& reply)
{
    // Read out even when the data is then thrown away, so a reply whose result is already settled
    // does not pile up data in its buffer.
    const QByteArray data = reply.readAll();
    if (superseded || reported || failure != RC_OK || data.isEmpty()) {
        return;
    }
    if (!checked) {
        const Verdict verdict = CheckResponse(reply);
        if (verdict == Verdict::NotRanged) {
            // Set before the signal, because a receiver may abort the reply and so re-enter
            // DataTransferCompleted, which must then stay silent.
            superseded = true;
            Q_EMIT RangeNotSupported();
            return;
        }
        if (verdict == Verdict::Reject) {
            LogError(QStringLiteral("Download file '%1' range '%2': unexpected answer, http code '%3' "
                                    "content range '%4'.")
                         .arg(url, QString::fromLatin1(RangeHeader()), QString::number(HttpStatusOf(reply)),
                              QString::fromLatin1(reply.rawHeader("Content-Range"))));
            // The status is noted first, since FailContent can report the failure before it
            // returns. An error answer with a body, such as a 404 page, ends here; one without a
            // body is handled in DataTransferCompleted.
            NoteRefusal(reply);
            FailContent(reply);
            return;
        }
        checked = true;
    }
    // With 90 of 100 bytes written, a block of 20 fails the chunk as a whole; nothing of that
    // block is written.
    if (Length() >= 0 && written + data.size() > Length()) {
        LogError(QStringLiteral("Download file '%1' range '%2': the server sent more than the range holds.")
                     .arg(url, QString::fromLatin1(RangeHeader())));
        FailContent(reply);
        return;
    }
    if (limit >= 0 && written + data.size() > limit) {
        LogError(QStringLiteral("Download file '%1': the server sent more than the %2 bytes the file has.")
                     .arg(url)
                     .arg(limit));
        FailContent(reply);
        return;
    }
    WriteData(data);
}

void ChunkDownloader::NoteRefusal(const QNetworkReply& reply)
{
    const int status = HttpStatusOf(reply);
    if (status >= 400) {
        refusalStatus = status;
    }
}

void ChunkDownloader::FailContent(QNetworkReply& reply)
{
    // Set before the abort so that DataTransferCompleted, running inside it, prefers this code to
    // the abort's own error. When the reply has already finished there is nothing to abort, and
    // DataTransferCompleted picks the code up afterwards.
    failure = RC_REQUESTED_CONTENT_ERROR;
    // Aborting finishes the reply at once, through DataTransferCompleted, which reports the failure.
    if (reply.isRunning()) {
        reply.abort();
    }
}

bool ChunkDownloader::WriteData(const QByteArray& data)
{
    qint64 count = 0;
    {
        QMutexLocker locker(mutex.get());
        // Opened at the first block and kept open until the reply ends. ReadWrite does not
        // truncate an existing file, as WriteOnly alone would, so bytes already stored outside
        // this range survive.
        if (!fileOpen) {
            // Unbuffered: each block is in the file once written, where the digest of the file reads it.
            if (!file->open(QIODevice::ReadWrite | QIODevice::Unbuffered) || !file->seek(start)) {
                file->close();
                // Released before Report emits its signal: a receiver that locks the same mutex on
                // this thread would otherwise deadlock.
                locker.unlock();
                LogError(QStringLiteral("Download file '%1' open/seek file error.").arg(path));
                LogUserInterfaceError(
                    QStringLiteral(
                        "Download failed.\nFailed to save file %1 on disk - file system error occurred. "
                        "Probably you are running out of disk space.")
                        .arg(path));
                Report(RC_FILE_SYSTEM_ERROR);
                return false;
            }
            fileOpen = true;
        }
        count = file->write(data);
    }
    if (count == data.size()) {
        written += count;
        Q_EMIT UpdateProgress(count);
        return true;
    }
    Log::Instance().WriteFormatted(
        LogLevel::Error, false,
        QStringLiteral("Write data to file error: received size[{0}] written size[{1}]"),
        static_cast<qint64>(data.size()), count);
    LogUserInterfaceError(QString::fromUtf8(diskErrorText).arg(path));
    // The reply is not aborted here; Consume drops its later blocks because reported is set.
    Report(RC_FILE_SYSTEM_ERROR);
    return false;
}

void ChunkDownloader::Report(ResponseCode code)
{
    if (reported) {
        return;
    }
    // Set before the signal, since a receiver may Attach a new reply at once. Setting it
    // afterwards would mark that new attempt as already reported.
    reported = true;
    Q_EMIT ChunkDownloadCompleted(code);
}

void ChunkDownloader::DataTransferCompleted()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr) {
        return;
    }
    if (reply != currentReply) {
        reply->deleteLater();
        return;
    }
    // Bytes can still be unread when the reply finishes. They must be written before the file is
    // closed and the length compared.
    if (reply->bytesAvailable() > 0) {
        Consume(*reply);
    }
    {
        QMutexLocker locker(mutex.get());
        if (fileOpen) {
            file->close();
            fileOpen = false;
        }
    }
    // Cleared before any signal, so a reply attached by a receiver is not overwritten. deleteLater
    // keeps the old reply usable until control is back in the event loop.
    currentReply = nullptr;
    reply->deleteLater();
    if (superseded || reported) {
        return;
    }
    // The first cause found wins: a failure noted in Consume, the reply's own error, an ignored
    // range, then a short body.
    ResponseCode code = ResponseCodeOf(*reply);
    if (failure != RC_OK) {
        // Found wrong here; the reply's own error, if any, is only the abort that followed.
        code = failure;
    } else if (code != RC_OK) {
        NoteRefusal(*reply);
        LogError(QStringLiteral("HTTP error string : '%1', http code '%2', qt error code [%3]")
                     .arg(reply->errorString(), QString::number(HttpStatusOf(*reply)))
                     .arg(static_cast<int>(reply->error())));
    } else if (!checked && Length() != 0 && CheckResponse(*reply) == Verdict::NotRanged) {
        // Consume checks the answer only when data arrives, so a 200 without a body to a range
        // request is noticed here.
        superseded = true;
        Q_EMIT RangeNotSupported();
        return;
    } else if (Length() >= 0 && written != Length()) {
        // The connection ended inside the range. Qt reports that as a closed connection or, when the close
        // arrives with the last bytes, as a reply without error: both are the same broken transfer.
        LogError(QStringLiteral("Download file '%1' range '%2' ended after %3 of %4 bytes.")
                     .arg(url, QString::fromLatin1(RangeHeader()))
                     .arg(written)
                     .arg(Length()));
        code = RC_CONNECTION_SETUP_ERROR;
    }
    Report(code);
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_ChunkDownloader.cpp"
