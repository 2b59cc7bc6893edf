/*
 * Tests the manager's single requests (GET, POST, one file to disk), its proxy settings and its
 * connection check against a loopback server. Asynchronous calls return a handle, which Wait turns
 * into a plain response by running events until the result comes; GetFile and
 * CheckInternetConnection return their results directly. The tests then compare the response with
 * what the server recorded, what is on disk and what was logged. The proxy and the offline
 * variable belong to the whole process, so they have to be undone after use.
 */
#include "core/download/DownloadManager.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QTcpServer>
#include <optional>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

using Manager = BramoInstaller::Core::DownloadManager::DownloadManager;

class DownloadManagerTest : public DownloadFixture
{
protected:
    // Waits for a handle's result; the handle is deleted afterwards.
    NetResponse Wait(IReplyRequest* handle)
    {
        // Stays empty until the signal comes, which keeps a time-out apart from a response that
        // carries an error code.
        std::optional<NetResponse> response;
        QObject::connect(handle, &IReplyRequest::finished, handle,
                         [&](const NetResponse& r) { response = r; });
        // EXPECT rather than ASSERT: an ASSERT cannot be used in a function that returns a value,
        // and the handle must be deleted after a time-out too. The caller then gets RC_ERROR with
        // no data.
        EXPECT_TRUE(WaitUntil([&] { return response.has_value(); }));
        delete handle;
        return response.value_or(NetResponse{RC_ERROR, {}});
    }

    // Port 0 lets the system choose a free port. The probe stops listening when it goes out of
    // scope, so a connection to the returned port is expected to be refused.
    static quint16 ClosedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    LoopbackHttpServer server;
};

TEST_F(DownloadManagerTest, GetReturnsTheBodyAndFailuresKeepTheirBody)
{
    server.AddFile(QStringLiteral("/ok"), "payload");
    server.AddFile(QStringLiteral("/busy"), "payload");
    server.SetFault(QStringLiteral("/busy"), HttpFault::TooManyRequests);
    Manager manager;

    const NetResponse ok = Wait(manager.Get(server.Url(QStringLiteral("/ok"))));
    EXPECT_EQ(ok.code, RC_OK);
    EXPECT_EQ(ok.data, QByteArray("payload"));
    // With this header set explicitly, Qt neither asks for gzip nor unpacks the reply, so the data
    // are the bytes as the server sent them. It is checked here because last() would mean another
    // request after the next Get.
    EXPECT_EQ(server.Requests().last().headers.value("accept-encoding"), QByteArray("identity"));

    const NetResponse missing = Wait(manager.Get(server.Url(QStringLiteral("/missing"))));
    EXPECT_EQ(missing.code, RC_REQUESTED_CONTENT_ERROR);
    EXPECT_EQ(missing.data, QByteArray("not found"));

    // 429 reaches Qt as an unknown content error, which is a failure like any other status of 400 or more.
    const NetResponse busy = Wait(manager.Get(server.Url(QStringLiteral("/busy"))));
    EXPECT_EQ(busy.code, RC_REQUESTED_CONTENT_ERROR);
    EXPECT_EQ(busy.data, QByteArray("too many requests"));

    // No server answers here, so the code is that of a failed connection and not that of a refused
    // request as above.
    const NetResponse refused = Wait(manager.Get(QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort())));
    EXPECT_EQ(refused.code, RC_CONNECTION_SETUP_ERROR);
}

TEST_F(DownloadManagerTest, PostSendsTheUtf8BytesAndTheHeaders)
{
    Manager manager;
    // The characters outside ASCII make the encoding visible: the body has 21 characters but 29
    // bytes in UTF-8, and Latin-1 could not hold the Japanese ones.
    const QString body = QStringLiteral("{\"name\":\"Grüße – 東京\"}");
    const NetResponse response = Wait(manager.Post(server.Url(QStringLiteral("/post")), body,
                                                   {{"Content-Type", "application/json"}, {"X-Test", "1"}}));
    ASSERT_EQ(response.code, RC_OK);
    const RecordedRequest request = server.Requests().last();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.body, body.toUtf8());
    // The server sends the body back, so this checks the way back as well.
    EXPECT_EQ(response.data, body.toUtf8());
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(request.headers.value("x-test"), QByteArray("1"));
    EXPECT_EQ(CountLogLines(QStringLiteral("DownloadManager: Completed post request to '%1'.")
                                .arg(server.Url(QStringLiteral("/post")))),
              1);
}

TEST_F(DownloadManagerTest, OfflineModeGivesTheSuppressedPageWithoutTraffic)
{
    // Set before the manager is created; the fixture's TearDown removes it again.
    qputenv("BRAMO_SUPPRESS_INTERNET_CONNECTION", "TRUE");
    Manager manager;
    const NetResponse response = Wait(manager.Get(server.Url(QStringLiteral("/x"))));
    EXPECT_EQ(response.code, RC_CONNECTION_SETUP_ERROR);
    EXPECT_EQ(response.data,
              QByteArray("<html><body><h1>Internet connection is suppressed</h1></body></html>"));
    EXPECT_FALSE(manager.CheckInternetConnection(server.Url(QStringLiteral("/x")), 1000));
    // Comes last so that it covers both the Get and the connection check.
    EXPECT_EQ(server.Requests().size(), 0);
}

TEST_F(DownloadManagerTest, GetFileRefusesAnExistingFileWithoutOverwriteAfterReturning)
{
    server.AddFile(QStringLiteral("/f"), "new");
    const QString target = Path(QStringLiteral("f.bin"));
    WriteFile(target, "old");
    Manager manager;

    IReplyRequest* handle = manager.GetFileAsync(Job{server.Url(QStringLiteral("/f")), target}, false);
    bool early = false;
    QObject::connect(
        handle, &IReplyRequest::finished, handle, [&] { early = true; }, Qt::DirectConnection);
    EXPECT_FALSE(early);
    // Wait connects only now, so a result emitted inside GetFileAsync would have been missed and
    // this would be RC_ERROR. The expected code therefore shows that the result came after the
    // call had returned.
    EXPECT_EQ(Wait(handle).code, RC_FILE_SYSTEM_ERROR);
    EXPECT_EQ(server.Requests().size(), 0);
    // Only the start of the message is compared; what follows the path is left open.
    EXPECT_TRUE(Log::GetUserInterfaceErrors().last().startsWith(
        QStringLiteral("Download failed.\nFailed to save file %1 on disk")
            .arg(QFileInfo(target).absoluteFilePath())));

    // The same job with overwrite allowed replaces the old content.
    EXPECT_EQ(manager.GetFile(Job{server.Url(QStringLiteral("/f")), target}, true).code, RC_OK);
    EXPECT_EQ(Sha256HexOfFile(target), Sha256Hex("new"));
}

TEST_F(DownloadManagerTest, GetFileKeepsOrRemovesWhatFailedAsThePolicySays)
{
    server.AddFile(QStringLiteral("/busy"), "content");
    server.SetFault(QStringLiteral("/busy"), HttpFault::TooManyRequests);
    const QByteArray big = MakeContent(3 * 1024 * 1024 + 17);
    server.AddFile(QStringLiteral("/big"), big);
    Manager manager;
    struct Case
    {
        QString url;
        ResponseCode code;
        bool fileKept;
    };
    // A 404 removes the target, while a refused connection or a 429 leaves an empty file behind.
    // The last case succeeds with 3 * 1024 * 1024 + 17 = 3145745 bytes.
    const QList<Case> cases = {
        {server.Url(QStringLiteral("/missing")), RC_REQUESTED_CONTENT_ERROR, false},
        {QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()), RC_CONNECTION_SETUP_ERROR, true},
        {server.Url(QStringLiteral("/busy")), RC_REQUESTED_CONTENT_ERROR, true},
        {server.Url(QStringLiteral("/big")), RC_OK, true},
    };
    for (const Case& item : cases) {
        // The test does not create sub/dir, so the download has to make the missing directories
        // itself.
        const QString target = Path(QStringLiteral("sub/dir/file.bin"));
        const NetResponse response = manager.GetFile(Job{item.url, target}, true);
        EXPECT_EQ(response.code, item.code) << item.url.toStdString();
        EXPECT_EQ(QFileInfo::exists(target), item.fileKept) << item.url.toStdString();
        if (item.code == RC_OK) {
            EXPECT_EQ(Sha256HexOfFile(target), Sha256Hex(big));
        } else if (item.fileKept) {
            // An error page is never taken for the file's content.
            EXPECT_EQ(QFileInfo(target).size(), 0) << item.url.toStdString();
        }
        // The cases share one target, so a file left by one case would blur the next one's check
        // for existence.
        QFile::remove(target);
    }
}

TEST_F(DownloadManagerTest, ProxyTakesTheHostWithoutSchemeAndCredentialsOnlyInPairs)
{
    Manager manager;
    // The user name comes without a password, so neither is applied, while host and port still
    // are. The scheme is cut off whatever its case.
    manager.SetProxy(QStringLiteral("HTTP://proxy.test"), 3128, QStringLiteral("user"), QString());
    QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(proxy.hostName(), QStringLiteral("proxy.test"));
    EXPECT_EQ(proxy.port(), 3128);
    EXPECT_TRUE(proxy.user().isEmpty());
    // The log keeps the address as it was passed in, scheme included, unlike the host name in the
    // proxy itself.
    EXPECT_EQ(CountLogLines(QStringLiteral("Proxy configuration is set to [HTTP://proxy.test:3128]")), 1);
    EXPECT_EQ(CountLogLines(QStringLiteral("DownloadManager set proxy login/password")), 0);

    manager.SetProxy(QStringLiteral("https://proxy.test"), 8080, QStringLiteral("user"),
                     QStringLiteral("s3cret"));
    // applicationProxy() returns a copy, so it has to be read again after each SetProxy.
    proxy = QNetworkProxy::applicationProxy();
    EXPECT_EQ(proxy.hostName(), QStringLiteral("proxy.test"));
    EXPECT_EQ(proxy.user(), QStringLiteral("user"));
    EXPECT_EQ(proxy.password(), QStringLiteral("s3cret"));
    // The password must not show up in the log, even though setting it is logged.
    EXPECT_EQ(CountLogLines(QStringLiteral("s3cret")), 0);

    // The proxy applies to the whole process and the fixture does not reset it, so this also keeps
    // it away from later tests.
    manager.Reset();
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

TEST_F(DownloadManagerTest, ConnectionCheckCountsAnyAnswerAsConnected)
{
    Manager manager;
    // A 404 is still an answer, so it proves the connection; a closed port gives none and fails.
    EXPECT_TRUE(manager.CheckInternetConnection(server.Url(QStringLiteral("/missing")), 5000));
    EXPECT_FALSE(
        manager.CheckInternetConnection(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()), 5000));
    EXPECT_EQ(
        Log::GetUserInterfaceErrors().last(),
        QStringLiteral(
            "Download failed.\nFailed to establish internet connection. Check your connection settings."));
    // A null URL fails and logs its own line; the count of 1 shows that the two checks before it
    // did not log it.
    EXPECT_FALSE(manager.CheckInternetConnection(QString(), 5000));
    EXPECT_EQ(CountLogLines(QStringLiteral("DownloadManager URL to check internet connection invalid")), 1);
}

} // namespace
