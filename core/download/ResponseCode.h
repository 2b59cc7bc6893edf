#pragma once

#include <QMetaType>
#include <QNetworkReply>
#include <QString>

#include <cstdint>

namespace BramoInstaller::Core::DownloadManager {

/// The result of every download; the values index the response-code name table.
enum ResponseCode : std::int32_t
{
    RC_OK = 0,
    RC_ERROR = 1,
    RC_CANCELED = 2,
    RC_FILE_SYSTEM_ERROR = 3,
    RC_RESOURCE_NOT_EXIST = 4,
    RC_NETWORK_ERROR = 5,
    RC_TIMEOUT_ERROR = 6,
    RC_AUTORIZATION_ERROR = 7,
    RC_JOB_NOT_EXIST_ERROR = 8,
    RC_CHECKSUM_MISMATCH_ERROR = 9,
    RC_CONNECTION_SETUP_ERROR = 10,
    RC_REQUESTED_CONTENT_ERROR = 11,
};

/// The name of a code as the response-code name table holds it; empty for a value outside the table.
QString ResponseCodeName(ResponseCode code);

/// Qt's network errors below 200 are failures to reach the server, the rest failures of the content.
inline ResponseCode ResponseCodeFromNetworkError(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError) {
        return RC_OK;
    }
    return error < 200 ? RC_CONNECTION_SETUP_ERROR : RC_REQUESTED_CONTENT_ERROR;
}

/// The HTTP status of a reply, 0 when none was received.
inline int HttpStatusOf(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

/// A reply's outcome: Qt's error mapped, and an HTTP status of 400 or more a failure even when Qt
/// reports none, so an error page is never taken for the content.
inline ResponseCode ResponseCodeOf(const QNetworkReply& reply)
{
    const ResponseCode code = ResponseCodeFromNetworkError(reply.error());
    if (code == RC_OK && HttpStatusOf(reply) >= 400) {
        return RC_REQUESTED_CONTENT_ERROR;
    }
    return code;
}

} // namespace BramoInstaller::Core::DownloadManager

Q_DECLARE_METATYPE(BramoInstaller::Core::DownloadManager::ResponseCode)
