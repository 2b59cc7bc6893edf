#pragma once

#include "core/download/ResponseCode.h"

#include <QByteArray>
#include <QMetaType>

namespace BramoInstaller::Core::DownloadManager {

/// What a request or download reports: its code and, for in-memory requests, the reply body.
struct NetResponse
{
    ResponseCode code = RC_OK;
    QByteArray data;
};

} // namespace BramoInstaller::Core::DownloadManager

Q_DECLARE_METATYPE(BramoInstaller::Core::DownloadManager::NetResponse)
