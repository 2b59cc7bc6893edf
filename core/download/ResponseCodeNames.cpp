#include "core/download/ResponseCode.h"

#include <QStringList>

namespace BramoInstaller::Core::DownloadManager {

QString ResponseCodeName(ResponseCode code)
{
    static const QStringList names = {
        QStringLiteral("RC_OK"),
        QStringLiteral("RC_ERROR"),
        QStringLiteral("RC_CANCELED"),
        QStringLiteral("RC_FILE_SYSTEM_ERROR"),
        QStringLiteral("RC_RESOURCE_NOT_EXIST"),
        QStringLiteral("RC_NETWORK_ERROR"),
        QStringLiteral("RC_TIMEOUT_ERROR"),
        QStringLiteral("RC_AUTORIZATION_ERROR"),
        QStringLiteral("RC_JOB_NOT_EXIST_ERROR"),
        QStringLiteral("RC_CHECKSUM_MISMATCH_ERROR"),
        QStringLiteral("RC_CONNECTION_SETUP_ERROR"),
        QStringLiteral("RC_REQUESTED_CONTENT_ERROR"),
    };
    const int index = static_cast<int>(code);
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

} // namespace BramoInstaller::Core::DownloadManager
