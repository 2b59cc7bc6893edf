#pragma once

#include "core/download/IReplyRequest.h"

#include <QFile>
#include <QNetworkReply>

namespace BramoInstaller::Core::DownloadManager {

/// The handle of a single-stream download of one file to disk.
class ReplyRequestFile : public IReplyRequest
{
    Q_OBJECT

public:
    using IReplyRequest::IReplyRequest;

    /// The target file; the download manager opens it before the request is sent.
    QFile& TargetFile() { return file; }
    /// The running reply, owned by the network manager.
    void SetReply(QNetworkReply* reply) { currentReply = reply; }

public Q_SLOTS:
    void downloadFailed(QNetworkReply::NetworkError error);
    void downloadFileFinished();
    void downloadFileReadyRead();

private:
    QFile file;
    bool writeError = false;
    QNetworkReply* currentReply = nullptr;
};

} // namespace BramoInstaller::Core::DownloadManager
