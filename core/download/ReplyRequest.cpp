/*
 * Turns the end of a network reply into one finished signal with code and body, then gives the
 * reply up for deletion.
 */
#include "core/download/ReplyRequest.h"

#include "core/log/Log.h"

#include <QNetworkReply>

namespace BramoInstaller::Core::DownloadManager {

void ReplyRequest::HTTPRequestFinished()
{
    // The sender is known only while a signal runs this slot; a direct call gets null and emits
    // nothing.
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr) {
        LogError(QStringLiteral("Download manager: null sender pointer"));
        return;
    }
    const QNetworkReply::NetworkError error = reply->error();
    // A 404 is Qt error 203, so it maps to RC_REQUESTED_CONTENT_ERROR.
    const ResponseCode code = ResponseCodeOf(*reply);
    const QByteArray data = reply->readAll();
    if (code != RC_OK) {
        Log::Instance().WriteFormatted(
            LogLevel::Info, false, QStringLiteral("HTTP error string : [{0}] http code [{1}] qt code [{2}]"),
            reply->errorString(), QString::number(HttpStatusOf(*reply)), static_cast<int>(error));
    }
    Log::Instance().WriteFormatted(LogLevel::Info, false, QStringLiteral("DM response code: [{0}]"),
                                   static_cast<int>(error));
    Q_EMIT finished(NetResponse{code, data});
    // Deletion is deferred because the reply may still be emitting the signal that led here.
    reply->deleteLater();
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_ReplyRequest.cpp"
