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

/// Fetches single files, or small sets of files, synchronously: a file already on disk that matches its
/// checksums is kept, any other is downloaded and the call returns when the download has ended. A downloaded
/// file counts as received only when it matches its checksums, as the interface promises its callers; a
/// manifest without checksums is still checked by its caller against its signature.
class FileReceiver : public QObject, public IFileReceiver
{
    Q_OBJECT

public:
    /// The download manager is not owned and must outlive the receiver.
    explicit FileReceiver(Core::DownloadManager::IDownloadManager* downloadManager);

    bool ReceiveFile(const QString& path, const QString& url,
                     const QList<DataModel::CheckSum>& checksums) override;
    /// One download for all files that are missing or wrong; false when it fails or a file does not verify.
    bool ReceiveFiles(const QList<Request>& requests) override;

Q_SIGNALS:
    void DownloadStarted(QString url);
    void Downloaded(QString url);
    void DownloadError(QString url, BramoInstaller::Core::DownloadManager::ResponseCode responseCode);

private:
    bool FinishDownload(const Core::DownloadManager::NetResponse& response, const QString& url);
    /// Whether a freshly downloaded file matches its checksums; a mismatch is logged and reported.
    static bool VerifyDownloaded(const QString& path, const QString& url,
                                 const QList<DataModel::CheckSum>& checksums);

    Core::DownloadManager::IDownloadManager* downloadManager; // not owned
};

} // namespace BramoInstaller::InstallClient
