/*
 * Turns one environment variable into a yes or no and logs each yes.
 */
#include "core/download/OfflineMode.h"

#include "core/log/Log.h"

#include <QByteArray>
#include <QtGlobal>

namespace BramoInstaller::Core::DownloadManager {

bool IsInternetConnectionSuppressed()
{
    const QByteArray value = qgetenv("BRAMO_SUPPRESS_INTERNET_CONNECTION");
    // "TRUE" is lowered and matches, while "yes", "1" followed by a space, or an unset variable
    // (an empty array) leaves the connection on.
    const bool suppressed = value == "1" || value.toLower() == "true";
    if (suppressed) {
        LogInfo(
            QStringLiteral("DownloadManager::Internet connection is suppressed due to environment variable "
                           "BRAMO_SUPPRESS_INTERNET_CONNECTION is set to true"));
    }
    return suppressed;
}

} // namespace BramoInstaller::Core::DownloadManager
