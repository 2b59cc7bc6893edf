#include "core/download/NetworkAccessManager.h"

#include "core/download/OfflineMode.h"
#include "core/download/SuppressedInternetNetworkReply.h"
#include "core/download/TlsPolicy.h"

namespace BramoInstaller::Core::DownloadManager {

NetworkAccessManager::NetworkAccessManager(QObject* parent)
    : QNetworkAccessManager(parent), suppressed(IsInternetConnectionSuppressed())
{
    TlsPolicy::ApplyTlsDefaults();
}

QNetworkReply* NetworkAccessManager::createRequest(Operation operation, const QNetworkRequest& request,
                                                   QIODevice* outgoingData)
{
    if (suppressed) {
        return new SuppressedInternetNetworkReply();
    }
    // A plain HTTP request may be redirected to HTTPS, where the roots are read from the default
    // configuration at that moment.
    const QString scheme = request.url().scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) {
        TlsPolicy::AddTrustFolderRoots();
    }
    // A compressed transfer would make the HEAD size disagree with the bytes written and break ranges.
    QNetworkRequest identity(request);
    identity.setRawHeader("Accept-Encoding", "identity");
    return QNetworkAccessManager::createRequest(operation, identity, outgoingData);
}

} // namespace BramoInstaller::Core::DownloadManager

#include "moc_NetworkAccessManager.cpp"
