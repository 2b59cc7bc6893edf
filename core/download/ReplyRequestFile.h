#pragma once

#include "core/download/IReplyRequest.h"

#include <QFile>
#include <QNetworkReply>

namespace BramoInstaller::Core::DownloadManager {

/// The handle of a single-stream download of one file to disk. With a size limit, a body that goes on past
/// it is cut off and fails as RC_REQUESTED_CONTENT_ERROR; what such a body or a failed write left is removed.
class ReplyRequestFile : public IReplyRequest
{
    Q_OBJECT

public:
    using IReplyRequest::IReplyRequest;

    /// The target file; the download manager opens it before the request is sent.
    QFile& TargetFile() { return file; }
    /// The running reply, owned by the network manager.
    void SetReply(QNetworkReply* reply) { currentReply = reply; }
    /// The most bytes the file may have; 0 or less for no limit.
    void SetSizeLimit(qint64 bytes) { sizeLimit = bytes; }
    /// Stops the running transfer for good, on the thread that waited for it and owns its reply: no result
    /// follows, and the handle may be deleted at once.
    void Abandon();

public Q_SLOTS:
    void downloadFailed(QNetworkReply::NetworkError error);
    void downloadFileFinished();
    void downloadFileReadyRead();

private:
    /// Ends the running transfer; its end then arrives through downloadFileFinished.
    void AbortTransfer();
    /// Closes the target file when it is open; what the system refuses at the close is a failed write.
    void CloseTargetFile();

    QFile file;
    bool writeError = false;
    bool tooLong = false;
    qint64 sizeLimit = 0;
    qint64 written = 0;
    QNetworkReply* currentReply = nullptr;
};

} // namespace BramoInstaller::Core::DownloadManager
