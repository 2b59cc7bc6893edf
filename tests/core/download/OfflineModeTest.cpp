#include "core/download/OfflineMode.h"
#include "core/download/NetworkAccessManager.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QNetworkReply>

using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

class OfflineModeTest : public DownloadFixture
{
};

TEST_F(OfflineModeTest, OnlyOneAndTrueInAnyCaseSwitchItOn)
{
    const QList<QPair<QByteArray, bool>> cases = {
        {"1", true},    {"true", true}, {"TRUE", true},   {"True", true},
        {"yes", false}, {"0", false},   {" true", false}, {"", false},
    };
    for (const auto& [value, expected] : cases) {
        qputenv("BRAMO_SUPPRESS_INTERNET_CONNECTION", value);
        EXPECT_EQ(IsInternetConnectionSuppressed(), expected) << value.toStdString();
    }
    qunsetenv("BRAMO_SUPPRESS_INTERNET_CONNECTION");
    EXPECT_FALSE(IsInternetConnectionSuppressed());
}

TEST_F(OfflineModeTest, SuppressedManagerAnswersLocallyAfterTheCallReturns)
{
    LoopbackHttpServer server;
    server.AddFile(QStringLiteral("/a"), "content");
    qputenv("BRAMO_SUPPRESS_INTERNET_CONNECTION", "TRUE");
    NetworkAccessManager manager;
    ASSERT_TRUE(manager.IsSuppressed());

    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.Url(QStringLiteral("/a")))));
    QStringList order;
    QByteArray body;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        order.append(QStringLiteral("readyRead"));
        // Small pieces: the body comes whole once, then the device reports its end.
        char piece[10];
        qint64 count = 0;
        while ((count = reply->read(piece, sizeof(piece))) > 0) {
            body.append(piece, count);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, [&] { order.append(QStringLiteral("finished")); });
    EXPECT_TRUE(order.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return order.size() == 2; }));

    EXPECT_EQ(order, QStringList({QStringLiteral("readyRead"), QStringLiteral("finished")}));
    EXPECT_EQ(body, QByteArray("<html><body><h1>Internet connection is suppressed</h1></body></html>"));
    EXPECT_EQ(body.size(), 68);
    EXPECT_EQ(reply->read(1), QByteArray());
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 403);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(),
              QByteArray("Suppressed"));
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/html"));
    EXPECT_EQ(reply->error(), QNetworkReply::ConnectionRefusedError);
    EXPECT_EQ(server.Requests().size(), 0);
    delete reply;
}

TEST_F(OfflineModeTest, AManagerKeepsTheModeItWasBuiltWith)
{
    LoopbackHttpServer server;
    server.AddFile(QStringLiteral("/a"), "content");
    qputenv("BRAMO_SUPPRESS_INTERNET_CONNECTION", "yes");
    NetworkAccessManager online;
    qputenv("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
    EXPECT_FALSE(online.IsSuppressed());

    QNetworkReply* reply = online.get(QNetworkRequest(QUrl(server.Url(QStringLiteral("/a")))));
    ASSERT_TRUE(WaitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->readAll(), QByteArray("content"));
    EXPECT_EQ(server.CountRequests("GET"), 1);
    delete reply;
}

} // namespace
