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
    if (QFile::exists(path)) {
        if (Core::Utils::VerifyFileChecksum(path, checksums)) {
            return true;
        }
        Core::LogInfo(QStringLiteral("Checksum of '%1' is incorrect.").arg(path));
    }
    if (url.isEmpty()) {
        Core::LogError(QStringLiteral("URL for the file is not specified."));
        return false;
    }
    Q_EMIT DownloadStarted(url);
    Core::LogInfo(QStringLiteral("Start downloading '%1' to '%2'.").arg(url, path));
    return FinishDownload(downloadManager->GetFile(Core::DownloadManager::Job{url, path}, true), url);
}

bool FileReceiver::FinishDownload(const Core::DownloadManager::NetResponse& response, const QString& url)
{
    if (response.code != Core::DownloadManager::RC_OK) {
        Core::LogInfo(QStringLiteral("File download error with the response code %1.")
                          .arg(static_cast<int>(response.code)));
        Q_EMIT DownloadError(url, response.code);
        return false;
    }
    Core::LogInfo(QStringLiteral("The file is downloaded."));
    Q_EMIT Downloaded(url);
    return true;
}

} // namespace BramoInstaller::InstallClient
