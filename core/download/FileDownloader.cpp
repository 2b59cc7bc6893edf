#include "core/download/FileDownloader.h"

#include "core/download/DownloadTimings.h"
#include "core/download/TargetFile.h"
#include "core/download/UrlReplacement.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/platform/FileAllocation.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QNetworkRequest>

#include <algorithm>

namespace BramoInstaller::Core::DownloadManager {

namespace {

const char* const diskErrorText =
    "Download failed.\nFailed to save file %1 on disk - file system error occurred. "
    "Probably you are running out of disk space.";

} // namespace

FileDownloader::FileDownloader(const Job& job, qint64 size, NetworkManagerProvider provider)
    : job(job), size(size), provider(std::move(provider))
{
    if (job.digest) {
        try {
            digest = std::make_unique<WrittenFileDigest>(job.path, *job.digest);
        } catch (const CoreException& e) {
            // The file is then hashed after its download.
            LogWarning(QStringLiteral("Digest of '%1' cannot be computed while downloading: %2")
                           .arg(job.path, e.GetMessage()));
        }
    }
}

FileDownloader::~FileDownloader()
{
    for (const std::shared_ptr<ChunkDownloader>& chunk : chunks) {
        disconnect(chunk.get(), nullptr, this, nullptr);
        chunk->SetOwnerGone();
    }
    chunks.clear();
}

QString FileDownloader::RequestUrl() const
{
    return UrlReplacement::Apply(job.url);
}

void FileDownloader::SetSize(qint64 bytes)
{
    size = bytes;
    sizeAnnounced = true;
    sizeKnown.store(true);
}

void FileDownloader::SetSizeUnannounced()
{
    size = 0;
    sizeAnnounced = false;
    sizeKnown.store(true);
}

QList<std::shared_ptr<ChunkDownloader>> FileDownloader::PendingChunks() const
{
    QMutexLocker locker(&chunkMutex);
    return chunks;
}

bool FileDownloader::PrepareTargetFile()
{
    QFile file;
    const bool prepared = OpenTargetFile(file, job.path, QIODevice::WriteOnly) &&
                          (!sizeAnnounced || Platform::AllocateFileSpace(file, size));
    file.close();
    if (!prepared) {
        LogError(QStringLiteral("Download file '%1' resize error.").arg(job.path));
        LogUserInterfaceError(QString::fromUtf8(diskErrorText).arg(job.path));
    }
    return prepared;
}

void FileDownloader::Start()
{
    stopped.store(false);
    activeChunks.store(0);
    LogInfo(QStringLiteral("Start file download '%1'").arg(RequestUrl()));
    if (ExceedsLimit()) {
        LogError(
            QStringLiteral("Download file '%1': the server announces %2 bytes, more than the %3 bytes the "
                           "file has.")
                .arg(RequestUrl())
                .arg(size)
                .arg(job.size));
        Cancel(RC_REQUESTED_CONTENT_ERROR);
        return;
    }
    if (!PrepareTargetFile()) {
        Cancel(RC_FILE_SYSTEM_ERROR);
        return;
    }
    if (digest) {
        digest->Restart();
    }
    if (sizeAnnounced && size == 0) {
        LogInfo(QStringLiteral("File size is 0 '%1', no needs to download").arg(job.path));
        completed.store(true);
        digestText = digest ? digest->Finish(0) : QString();
        Q_EMIT finished(NetResponse{RC_OK, {}, digestText});
        return;
    }
    receivedBytes.store(0);
    SplitIntoChunks();
    StartPendingChunks();
    started.store(true);
}

void FileDownloader::SplitIntoChunks()
{
    QMutexLocker locker(&chunkMutex);
    chunks.clear();
    if (!sizeAnnounced || wholeFile) {
        chunks.append(ChunkDownloader::CreateWholeFile(job.url, job.path, sizeAnnounced ? size : -1,
                                                       job.HasSizeLimit() ? job.size : -1));
        return;
    }
    for (qint64 offset = 0; offset < size; offset += chunkSize) {
        const qint64 length = std::min(chunkSize, size - offset);
        chunks.append(ChunkDownloader::CreateRange(job.url, job.path, offset, offset + length - 1));
    }
}

void FileDownloader::StartPendingChunks()
{
    const QList<std::shared_ptr<ChunkDownloader>> pending = PendingChunks();
    for (const std::shared_ptr<ChunkDownloader>& chunk : pending) {
        if (activeChunks.load() >= maxChunksInFlight) {
            break;
        }
        if (!chunk->IsActive()) {
            StartChunk(chunk);
        }
    }
}

void FileDownloader::StartChunk(const std::shared_ptr<ChunkDownloader>& chunk)
{
    if (stopped.load()) {
        LogInfo(QStringLiteral("Download stopped, skip chunk download."));
        return;
    }
    chunk->SetActive(true);
    activeChunks.fetch_add(1);

    QNetworkRequest request{QUrl(RequestUrl())};
    const QByteArray range = chunk->RangeHeader();
    if (!range.isEmpty()) {
        request.setRawHeader("Range", range);
    }
    request.setTransferTimeout(DownloadTimings::RangeTimeout());
    LogInfo(QStringLiteral("Download file chunk of '%1', range '%2'.")
                .arg(RequestUrl(), QString::fromLatin1(range)));
    if (digest) {
        digest->Rewriting(chunk->Start());
    }
    QNetworkReply* reply = provider().get(request);
    chunk->Attach(reply);

    ChunkDownloader* raw = chunk.get();
    disconnect(raw, &ChunkDownloader::UpdateProgress, nullptr, nullptr);
    disconnect(raw, &ChunkDownloader::ChunkDownloadCompleted, nullptr, nullptr);
    disconnect(raw, &ChunkDownloader::RangeNotSupported, nullptr, nullptr);
    connect(reply, &QNetworkReply::readyRead, raw, &ChunkDownloader::DataAvailable);
    connect(reply, &QNetworkReply::finished, raw, &ChunkDownloader::DataTransferCompleted);
    connect(
        raw, &ChunkDownloader::UpdateProgress, this,
        [this](qint64 bytes) {
            receivedBytes.fetch_add(bytes);
            AdvanceDigest();
        },
        Qt::DirectConnection);
    std::weak_ptr<ChunkDownloader> weak = chunk;
    connect(
        raw, &ChunkDownloader::ChunkDownloadCompleted, this,
        [this, weak](ResponseCode code) {
            const std::shared_ptr<ChunkDownloader> done = weak.lock();
            if (code != RC_OK) {
                Cancel(code, done ? done->RefusalStatus() : 0);
            } else if (done) {
                ChunkCompleted(done);
            }
        },
        Qt::DirectConnection);
    // Switching modes aborts every running range, so it waits until this reply's handler has returned.
    connect(
        raw, &ChunkDownloader::RangeNotSupported, this, [this] { SwitchToWholeFile(); },
        Qt::QueuedConnection);
}

void FileDownloader::ChunkCompleted(const std::shared_ptr<ChunkDownloader>& chunk)
{
    if (stopped.load() || completed.load()) {
        return;
    }
    const std::shared_ptr<ChunkDownloader> keep = chunk;
    int remaining = 0;
    {
        QMutexLocker locker(&chunkMutex);
        chunks.removeOne(chunk);
        remaining = chunks.size();
    }
    activeChunks.fetch_sub(1);
    LogInfo(QStringLiteral("Download file '%1' to '%2' remaining chunks [%3].")
                .arg(RequestUrl(), job.path)
                .arg(remaining));
    if (remaining > 0) {
        StartPendingChunks();
        return;
    }
    if (!sizeAnnounced) {
        size = keep->Written();
    }
    completed.store(true);
    receivedBytes.store(size);
    if (digest) {
        digestText = digest->Finish(size);
        LogInfo(QStringLiteral("Download file '%1': digest computed while writing: %2.")
                    .arg(job.path, digestText.isEmpty() ? QStringLiteral("no") : QStringLiteral("yes")));
    }
    Q_EMIT finished(NetResponse{RC_OK, {}, digestText});
}

void FileDownloader::AdvanceDigest()
{
    if (!digest) {
        return;
    }
    qint64 end = size;
    {
        QMutexLocker locker(&chunkMutex);
        // The ranges before the first pending one are complete; that one is written from its start on.
        if (!chunks.isEmpty()) {
            end = chunks.first()->Start() + chunks.first()->Written();
        }
    }
    digest->Written(end);
}

void FileDownloader::SwitchToWholeFile()
{
    if (stopped.load() || completed.load() || wholeFile) {
        return;
    }
    LogWarning(QStringLiteral("Server of '%1' ignores ranges, downloading '%2' as one stream.")
                   .arg(RequestUrl(), job.path));
    wholeFile = true;
    const QList<std::shared_ptr<ChunkDownloader>> running = PendingChunks();
    for (const std::shared_ptr<ChunkDownloader>& chunk : running) {
        disconnect(chunk.get(), nullptr, this, nullptr);
        chunk->SetActive(false);
        chunk->Abort();
    }
    activeChunks.store(0);
    receivedBytes.store(0);
    if (digest) {
        digest->Restart();
    }
    SplitIntoChunks();
    StartPendingChunks();
}

void FileDownloader::Cancel(ResponseCode code, int httpStatus)
{
    if (completed.load()) {
        LogWarning(QStringLiteral("Cancel download file called, but file is already downloaded: '%1'")
                       .arg(RequestUrl()));
        return;
    }
    if (stopped.load()) {
        LogWarning(QStringLiteral("Cancel download file called, but file download is already stopped: '%1'")
                       .arg(RequestUrl()));
        return;
    }
    activeChunks.store(0);
    started.store(false);
    stopped.store(true);
    const QList<std::shared_ptr<ChunkDownloader>> running = PendingChunks();
    for (const std::shared_ptr<ChunkDownloader>& chunk : running) {
        chunk->SetActive(false);
        chunk->Abort();
    }
    // A stream cannot be continued where it stopped, and after a failed write what is on disk only takes
    // the space that is missing; ranges of a working disk stay for the resume.
    if (!sizeAnnounced || wholeFile || code == RC_FILE_SYSTEM_ERROR) {
        DiscardPartialFile();
    }
    Q_EMIT finished(NetResponse{code, {}, {}, httpStatus});
}

bool FileDownloader::ExceedsLimit() const
{
    return job.HasSizeLimit() && sizeAnnounced && size > job.size;
}

void FileDownloader::DiscardPartialFile()
{
    {
        QMutexLocker locker(&chunkMutex);
        chunks.clear();
    }
    receivedBytes.store(0);
    if (!QFileInfo::exists(job.path)) {
        return;
    }
    if (QFile::remove(job.path)) {
        LogInfo(QStringLiteral("Partly downloaded file '%1' is removed.").arg(job.path));
    } else {
        LogWarning(QStringLiteral("Partly downloaded file '%1' could not be removed.").arg(job.path));
    }
}

void FileDownloader::Resume()
{
    LogInfo(QStringLiteral("Resume download file: '%1'").arg(RequestUrl()));
    if (completed.load()) {
        LogWarning(QStringLiteral("Resume download file: Already downloaded: '%1'").arg(RequestUrl()));
        Q_EMIT finished(NetResponse{RC_OK, {}, digestText});
        return;
    }
    if (!stopped.load()) {
        LogError(QStringLiteral("Resume download file: download was not stopped: '%1'").arg(RequestUrl()));
        return;
    }
    started.store(true);
    stopped.store(false);
    activeChunks.store(0);
    const QList<std::shared_ptr<ChunkDownloader>> pending = PendingChunks();
    if (pending.isEmpty()) {
        Start();
        return;
    }
    qint64 missing = 0;
    for (const std::shared_ptr<ChunkDownloader>& chunk : pending) {
        missing += chunk->Length() < 0 ? 0 : chunk->Length();
    }
    receivedBytes.store(sizeAnnounced ? size - missing : 0);
    StartPendingChunks();
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_FileDownloader.cpp"
