/*
 * Gets files onto disk with blocking downloads and skips those already present with matching
 * checksums. ReceiveFile fetches one file, ReceiveFiles a batch in a single manager call; both
 * hand the response to FinishDownload, which logs it and emits the signal, and then check the
 * result with VerifyDownloaded. The Downloaded signal therefore marks a completed transfer, not a
 * verified file.
 */
#include "installer/operations/FileReceiver.h"

#include "core/download/IDownloadManager.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"

#include <QFile>

namespace BramoInstaller::InstallClient {

FileReceiver::FileReceiver(Core::DownloadManager::IDownloadManager* downloadManager)
    : QObject(nullptr), downloadManager(downloadManager)
{
}

bool FileReceiver::ReceiveFile(const QString& path, const QString& url,
                               const QList<DataModel::CheckSum>& checksums)
{
    Core::LogInfo(QStringLiteral("Receive file '%1' to '%2'.").arg(url, path));
    // A file that fails the check is not deleted here; the download is directed at the same path.
    if (QFile::exists(path)) {
        if (Core::Utils::VerifyFileChecksum(path, checksums)) {
            return true;
        }
        Core::LogInfo(QStringLiteral("Checksum of '%1' is incorrect.").arg(path));
    }
    // Checked only once a download is needed, so a matching local file is accepted even without a
    // URL.
    if (url.isEmpty()) {
        Core::LogError(QStringLiteral("URL for the file is not specified."));
        return false;
    }
    Q_EMIT DownloadStarted(url);
    Core::LogInfo(QStringLiteral("Start downloading '%1' to '%2'.").arg(url, path));
    // The file is verified only after a successful transfer; otherwise an old file still at the
    // path could be judged as if it had just been downloaded.
    return FinishDownload(downloadManager->GetFile(Core::DownloadManager::Job{url, path}, true), url) &&
           VerifyDownloaded(path, url, checksums);
}

bool FileReceiver::ReceiveFiles(const QList<Request>& requests)
{
    QList<Core::DownloadManager::Job> jobs;
    // Points into the caller's list, which outlives this call, and remembers which files need
    // checking afterwards. Of three requests with one already valid, two end up here and in jobs.
    QList<const Request*> fetched;
    for (const Request& request : requests) {
        if (!QFile::exists(request.target) ||
            !Core::Utils::VerifyFileChecksum(request.target, request.checksums)) {
            jobs.append(Core::DownloadManager::Job{request.url, request.target});
            fetched.append(&request);
        }
    }
    if (jobs.isEmpty()) {
        Core::LogInfo(QStringLiteral("All requested files are available offline. Nothing to download."));
        return true;
    }
    // All addresses are checked before the transfer starts, so one missing URL fails the batch
    // without fetching part of it.
    for (const Core::DownloadManager::Job& job : std::as_const(jobs)) {
        if (job.url.isEmpty()) {
            Core::LogError(QStringLiteral("URL for the file is not specified."));
            return false;
        }
    }
    // A batch has no single address, so the signals carry an empty URL and the message about the
    // HTTP status is left out.
    if (!FinishDownload(downloadManager->GetFiles(jobs), QString())) {
        return false;
    }
    bool verified = true;
    for (const Request* request : std::as_const(fetched)) {
        // The call stands to the left of && so that it runs even after a failure; each bad file
        // gets its own report.
        verified = VerifyDownloaded(request->target, request->url, request->checksums) && verified;
    }
    return verified;
}

bool FileReceiver::VerifyDownloaded(const QString& path, const QString& url,
                                    const QList<DataModel::CheckSum>& checksums)
{
    if (!QFile::exists(path)) {
        Core::LogError(QStringLiteral("The downloaded file '%1' is missing.").arg(path));
        return false;
    }
    // Without checksums the file's presence alone is enough here.
    if (checksums.isEmpty() || Core::Utils::VerifyFileChecksum(path, checksums)) {
        return true;
    }
    Core::LogError(QStringLiteral("Checksum of the downloaded file '%1' is incorrect.").arg(path));
    // The local file is a copy of what the server sent: the address tells whose file is wrong.
    Core::LogUserInterfaceError(
        QStringLiteral("Integrity check failed.\nChecksum of file %1, downloaded from %2, is not correct.")
            .arg(path, url));
    return false;
}

bool FileReceiver::FinishDownload(const Core::DownloadManager::NetResponse& response, const QString& url)
{
    // DownloadStarted is emitted for single files only, while the signals below follow batches as
    // well.
    if (response.code != Core::DownloadManager::RC_OK) {
        Core::LogInfo(QStringLiteral("File download error with the response code %1.")
                          .arg(static_cast<int>(response.code)));
        // What the server answered, beside the local path that the caller's reason names.
        if (!url.isEmpty() && response.httpStatus != 0) {
            Core::LogUserInterfaceError(
                QStringLiteral(
                    "Download failed.\nThe server answered the request for %1 with the HTTP status %2.")
                    .arg(url)
                    .arg(response.httpStatus));
        }
        Q_EMIT DownloadError(url, response.code);
        return false;
    }
    Core::LogInfo(QStringLiteral("The file is downloaded."));
    Q_EMIT Downloaded(url);
    return true;
}

} // namespace BramoInstaller::InstallClient
