#pragma once

#include "core/download/ResponseCode.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {

/// What a request or download reports: its code and, for in-memory requests, the reply body.
struct NetResponse
{
    ResponseCode code = RC_OK;
    QByteArray data;
    /// For a file download whose job asked for a digest: the digest of the bytes written, computed while
    /// they were written, as lower-case hexadecimal; empty when it could not be computed in order.
    QString digest{};
    /// The HTTP status the server answered a failed request with (404, 403, 500...); 0 when there was none.
    int httpStatus{0};
};

} // namespace BramoInstaller::Core::DownloadManager

Q_DECLARE_METATYPE(BramoInstaller::Core::DownloadManager::NetResponse)
