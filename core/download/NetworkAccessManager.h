#pragma once

#include <QNetworkAccessManager>

namespace BramoInstaller::Core::DownloadManager {

/// The network manager of every request of the system: it honours offline mode (decided once, when it
/// is built), asks servers for unencoded bodies so sizes and bodies agree, and makes sure the process's
/// TLS policy is in force before its first connection.
class NetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit NetworkAccessManager(QObject* parent = nullptr);

    bool IsSuppressed() const { return suppressed; }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    bool suppressed;
};

} // namespace BramoInstaller::Core::DownloadManager
