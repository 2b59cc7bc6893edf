/*
 * Applies a proxy choice in two places: the download manager, and for a custom proxy also the
 * environment meant for child processes. Each setter first configures the manager, then records
 * the choice and emits ProxyChanged last, so directly connected slots read the new state. Without
 * a manager the choice is still recorded and signalled.
 */
#include "installer/engine/Proxy.h"

#include "core/download/IDownloadManager.h"
#include "core/log/Log.h"

#include <QUrl>

namespace BramoInstaller::InstallClient {

namespace {

QString ProxyVariable(const QString& host, quint16 port, const QString& user, const QString& password)
{
    QString scheme = QStringLiteral("http://");
    QString rest = host;
    for (const QString& prefix : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        if (host.startsWith(prefix, Qt::CaseInsensitive)) {
            scheme = prefix;
            rest = host.mid(prefix.size());
            break;
        }
    }
    const QString portPart = port != 0 ? QStringLiteral(":%1").arg(port) : QString();
    // Credentials need both parts; a user without a password leaves the variable without either.
    if (user.isEmpty() || password.isEmpty()) {
        return scheme + rest + portPart;
    }
    // A ':' or '@' inside the credentials would otherwise move the host part of the URL.
    const QString credentials = QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char(':') +
                                QString::fromLatin1(QUrl::toPercentEncoding(password));
    return scheme + credentials + QLatin1Char('@') + rest + portPart;
}

} // namespace

Proxy::Proxy(Core::DownloadManager::IDownloadManager* manager) : QObject(nullptr), downloadManager(manager) {}

Proxy::~Proxy() = default;

void Proxy::SetSystemProxy()
{
    if (downloadManager) {
        downloadManager->UseSystemProxy(true);
    }
    mode = ProxyConfiguration::SystemProxy;
    Q_EMIT ProxyChanged();
}

void Proxy::SetNoProxy()
{
    if (downloadManager) {
        downloadManager->UseSystemProxy(false);
        downloadManager->Reset();
    }
    mode = ProxyConfiguration::NoProxy;
    Q_EMIT ProxyChanged();
}

void Proxy::SetCustomProxy(const QString& host, quint16 newPort, const QString& user, const QString& password)
{
    Core::LogInfo(QStringLiteral("Setting custom proxy. Server=%1 Port=%2").arg(host).arg(newPort));
    if (downloadManager) {
        downloadManager->SetProxy(host, newPort, user, password);
    }
    server = host;
    port = newPort;
    // Starting again from the system environment keeps the children's other variables; insert
    // replaces an inherited value of the same name.
    environment = QProcessEnvironment::systemEnvironment();
    const QString variable = ProxyVariable(host, newPort, user, password);
    environment.insert(QStringLiteral("http_proxy"), variable);
    environment.insert(QStringLiteral("https_proxy"), variable);
    mode = ProxyConfiguration::CustomProxy;
    Q_EMIT ProxyChanged();
}

} // namespace BramoInstaller::InstallClient
