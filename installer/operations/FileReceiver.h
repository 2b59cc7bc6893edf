#pragma once

#include "core/download/NetResponse.h"
#include "core/download/ResponseCode.h"
#include "core/installclient/IFileReceiver.h"

#include <QObject>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::InstallClient {

/// Fetches single files synchronously: a file already on disk that matches its checksums is kept, any other
/// is downloaded and the call returns when the download has ended. A download is not verified here: the
/// caller loads the file through its own checksum or signature check.
class FileReceiver : public QObject, public IFileReceiver
{
    Q_OBJECT

public:
    /// The download manager is not owned and must outlive the receiver.
    explicit FileReceiver(Core::DownloadManager::IDownloadManager* downloadManager);

    bool ReceiveFile(const QString& path, const QString& url,
                     const QList<DataModel::CheckSum>& checksums) override;

Q_SIGNALS:
    void DownloadStarted(QString url);
    void Downloaded(QString url);
    void DownloadError(QString url, BramoInstaller::Core::DownloadManager::ResponseCode responseCode);

private:
    bool FinishDownload(const Core::DownloadManager::NetResponse& response, const QString& url);

    Core::DownloadManager::IDownloadManager* downloadManager; // not owned
};

} // namespace BramoInstaller::InstallClient
