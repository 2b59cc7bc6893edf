#include "installer/engine/Proxy.h"

#include "core/download/DownloadManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QNetworkProxy>
#include <QNetworkProxyFactory>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;

namespace {

class ProxyTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        QNetworkProxyFactory::setUseSystemConfiguration(false);
    }

    Core::DownloadManager::DownloadManager downloadManager;
    Proxy proxy{&downloadManager};
    int changes = 0;
};

} // namespace

TEST_F(ProxyTest, StartsWithTheSystemProxyAndNoChildEnvironment)
{
    EXPECT_EQ(proxy.GetMode(), ProxyConfiguration::SystemProxy);
    EXPECT_TRUE(proxy.GetServer().isEmpty());
    EXPECT_EQ(proxy.GetPort(), 0);
    EXPECT_TRUE(proxy.GetEnvironment().isEmpty());
    EXPECT_EQ(proxy.parent(), nullptr);
}

TEST_F(ProxyTest, CustomProxyReachesDownloadsAndChildrenButNoLogLine)
{
    TestSupport::LogCapture log;
    QObject::connect(&proxy, &Proxy::ProxyChanged, [this] { ++changes; });

    proxy.SetCustomProxy(QStringLiteral("HTTPS://proxy.test"), 3128, QStringLiteral("ann@corp"),
                         QStringLiteral("p:ss w@rd"));

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(proxy.GetMode(), ProxyConfiguration::CustomProxy);
    EXPECT_EQ(proxy.GetServer(), QStringLiteral("HTTPS://proxy.test"));
    EXPECT_EQ(proxy.GetPort(), 3128);
    // The credentials are percent-encoded, so their '@' and ':' cannot change which host the URL names.
    const QString expected = QStringLiteral("https://ann%40corp:p%3Ass%20w%40rd@proxy.test:3128");
    EXPECT_EQ(proxy.GetEnvironment().value(QStringLiteral("http_proxy")), expected);
    EXPECT_EQ(proxy.GetEnvironment().value(QStringLiteral("https_proxy")), expected);
    EXPECT_TRUE(proxy.GetEnvironment().contains(QStringLiteral("PATH")));
    EXPECT_NE(qEnvironmentVariable("http_proxy"), expected); // only the children's environment has it
    EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("proxy.test"));
    EXPECT_EQ(QNetworkProxy::applicationProxy().port(), 3128);
    EXPECT_TRUE(log.Contains(QStringLiteral("Setting custom proxy. Server=HTTPS://proxy.test Port=3128")));
    for (const QString& line : log.Lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("w@rd")) || line.contains(QStringLiteral("p%3Ass")))
            << line.toStdString();
    }
}

TEST_F(ProxyTest, CustomProxyWithoutCredentialsOrPortNamesOnlyTheHost)
{
    proxy.SetCustomProxy(QStringLiteral("proxy.test"), 0, QStringLiteral("ann"), QString());
    EXPECT_EQ(proxy.GetEnvironment().value(QStringLiteral("http_proxy")),
              QStringLiteral("http://proxy.test"));
}

TEST_F(ProxyTest, NoProxyResetsTheDownloadManagersProxy)
{
    QObject::connect(&proxy, &Proxy::ProxyChanged, [this] { ++changes; });
    proxy.SetCustomProxy(QStringLiteral("proxy.test"), 8080, QString(), QString());
    proxy.SetNoProxy();
    EXPECT_EQ(proxy.GetMode(), ProxyConfiguration::NoProxy);
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    proxy.SetSystemProxy();
    EXPECT_EQ(proxy.GetMode(), ProxyConfiguration::SystemProxy);
    EXPECT_EQ(changes, 3);
}
