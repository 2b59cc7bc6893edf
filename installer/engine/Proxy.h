#pragma once

#include "installer/engine/InstallerEnums.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::InstallClient {

/// The proxy choice of a run: it configures the engine's download manager and holds the environment that
/// the engine's child processes receive. Created and owned by the engine; the front end changes it.
class Proxy : public QObject
{
    Q_OBJECT

public:
    /// The download manager is not owned and must outlive the proxy.
    explicit Proxy(Core::DownloadManager::IDownloadManager* downloadManager);
    ~Proxy() override;

    ProxyConfiguration GetMode() const { return mode; }
    QString GetServer() const { return server; }
    quint16 GetPort() const { return port; }
    /// Empty until a custom proxy is set; then the system environment with http_proxy and https_proxy.
    QProcessEnvironment GetEnvironment() const { return environment; }

    void SetSystemProxy();
    void SetNoProxy();
    /// The user and password go to the download manager and into the children's proxy variables only,
    /// percent-encoded there; no log line carries them.
    void SetCustomProxy(const QString& host, quint16 port, const QString& user, const QString& password);

Q_SIGNALS:
    void ProxyChanged();

private:
    ProxyConfiguration mode = ProxyConfiguration::SystemProxy;
    Core::DownloadManager::IDownloadManager* downloadManager;
    QString server;
    quint16 port = 0;
    QProcessEnvironment environment;
};

} // namespace BramoInstaller::InstallClient
