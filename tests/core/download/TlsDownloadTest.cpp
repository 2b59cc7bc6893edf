#include "core/download/DownloadManager.h"
#include "core/download/TlsPolicy.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SelfTestChild.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestContent.h"
#include "tests/support/TlsServerIdentity.h"

#include <QFile>
#include <QSslCipher>
#include <QSslConfiguration>

#include <optional>

using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

using Manager = BramoInstaller::Core::DownloadManager::DownloadManager;

class TlsDownloadTest : public DownloadFixture
{
protected:
    static LoopbackHttpServer::TlsIdentity ServerIdentity(TestCertificateAuthority& authority)
    {
        return LoopbackTlsIdentity(authority);
    }

    static void Trust(const TestCertificateAuthority& authority) { TrustTestRoot(authority); }

    static NetResponse Wait(IReplyRequest* handle)
    {
        std::optional<NetResponse> response;
        QObject::connect(handle, &IReplyRequest::finished, handle,
                         [&](const NetResponse& r) { response = r; });
        EXPECT_TRUE(WaitUntil([&] { return response.has_value(); }));
        delete handle;
        return response.value_or(NetResponse{RC_ERROR, {}});
    }
};

// The policy is in force before the first request of a manager, with no list ever started.
TEST_F(TlsDownloadTest, APostWithoutAnyListAlreadyFollowsThePolicy)
{
    TestCertificateAuthority authority(Path(QStringLiteral("ca")));
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    Trust(authority);
    const LoopbackHttpServer::TlsIdentity identity = ServerIdentity(authority);

    LoopbackHttpServer::TlsIdentity weak = identity;
    weak.configuration = QSslConfiguration::defaultConfiguration();
    weak.configuration.setProtocol(QSsl::TlsV1_2);
    weak.configuration.setCiphers(QStringLiteral("ECDHE-RSA-AES128-SHA"));
    LoopbackHttpServer weakServer(weak);
    LoopbackHttpServer goodServer(identity);
    ASSERT_TRUE(weakServer.IsListening());

    Manager manager;
    EXPECT_TRUE(TlsPolicy::IsApplied());
    const QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    EXPECT_EQ(configuration.protocol(), QSsl::TlsV1_2OrLater);
    EXPECT_TRUE(configuration.testSslOption(QSsl::SslOptionDisableCompression));
    EXPECT_TRUE(configuration.testSslOption(QSsl::SslOptionDisableLegacyRenegotiation));
    ASSERT_FALSE(configuration.ciphers().isEmpty());
    for (const QSslCipher& cipher : configuration.ciphers()) {
        EXPECT_TRUE(TlsPolicy::AllowedCiphers().contains(cipher.name())) << cipher.name().toStdString();
    }

    const NetResponse refused =
        Wait(manager.Post(weakServer.Url(QStringLiteral("/post")), QByteArray("x"), {}));
    EXPECT_EQ(refused.code, RC_CONNECTION_SETUP_ERROR);
    EXPECT_EQ(weakServer.Requests().size(), 0);

    const NetResponse accepted =
        Wait(manager.Post(goodServer.Url(QStringLiteral("/post")), QByteArray("x"), {}));
    EXPECT_EQ(accepted.code, RC_OK);
    EXPECT_EQ(accepted.data, QByteArray("x"));
}

TEST_F(TlsDownloadTest, ARangedListDownloadsOverHttps)
{
    TestCertificateAuthority authority(Path(QStringLiteral("ca")));
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    Trust(authority);
    LoopbackHttpServer server(ServerIdentity(authority));
    const QByteArray content = MakeContent(8 * 1024 * 1024 + 1);
    server.AddFile(QStringLiteral("/f.bin"), content);
    const Job job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin"))};
    ASSERT_TRUE(job.url.startsWith(QStringLiteral("https://")));
    Manager manager;

    EXPECT_EQ(manager.GetFiles({job}).code, RC_OK);
    EXPECT_EQ(Sha256HexOfFile(job.path), Sha256Hex(content));
    EXPECT_EQ(server.RangeHeaders(QStringLiteral("/f.bin")).size(), 2);
}

TEST_F(TlsDownloadTest, AServerOutsideTheTrustedRootsIsRefused)
{
    TestCertificateAuthority trusted(Path(QStringLiteral("trusted")));
    TestCertificateAuthority stranger(Path(QStringLiteral("stranger")), QStringLiteral("Stranger"));
    ASSERT_TRUE(trusted.IsValid() && stranger.IsValid());
    Trust(trusted);
    LoopbackHttpServer server(ServerIdentity(stranger));
    server.AddFile(QStringLiteral("/f.bin"), "content");
    Manager manager;

    EXPECT_EQ(Wait(manager.Get(server.Url(QStringLiteral("/f.bin")))).code, RC_CONNECTION_SETUP_ERROR);
    EXPECT_EQ(
        manager.GetFiles({Job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin"))}}).code,
        RC_CONNECTION_SETUP_ERROR);
    EXPECT_EQ(server.Requests().size(), 0);
}

// A server reached over https that sends the download on to plain http is not followed: the file would
// come unprotected from wherever the answer points.
TEST_F(TlsDownloadTest, ARedirectFromHttpsToPlainHttpIsNotFollowed)
{
    TestCertificateAuthority authority(Path(QStringLiteral("ca")));
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    Trust(authority);
    LoopbackHttpServer secure(ServerIdentity(authority));
    LoopbackHttpServer plain;
    secure.AddFile(QStringLiteral("/f.bin"), "content");
    plain.AddFile(QStringLiteral("/f.bin"), "content");
    secure.SetFault(QStringLiteral("/f.bin"), HttpFault::RedirectToHttp);
    secure.SetRedirectOrigin(plain.Url(QString()).chopped(1));
    const Job job{secure.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin"))};
    Manager manager;

    EXPECT_EQ(manager.GetFile(job, true).code, RC_CONNECTION_SETUP_ERROR);
    EXPECT_EQ(manager.GetFiles({job}).code, RC_CONNECTION_SETUP_ERROR);
    EXPECT_GT(secure.CountRequests("GET"), 0);
    EXPECT_EQ(plain.Requests().size(), 0);
}

} // namespace

namespace {

// Runs only in a child, a process that has made no request yet.
TEST_F(TlsDownloadTest, ChildListsTheRootsAtItsFirstRequest)
{
    if (!IsTestChild()) {
        GTEST_SKIP() << "runs in a child process only";
    }
    TestCertificateAuthority authority(Path(QStringLiteral("ca")));
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    const QString trust = Path(QStringLiteral("trust"));
    ASSERT_TRUE(authority.InstallRoot(trust));
    qputenv("BRAMO_TRUST_DIR", QFile::encodeName(trust));
    const QList<QSslCertificate> root = QSslCertificate::fromPath(authority.RootCertificatePath());
    ASSERT_EQ(root.size(), 1);
    LoopbackHttpServer server(ServerIdentity(authority));
    server.AddFile(QStringLiteral("/f.bin"), "content");

    Manager manager;
    EXPECT_TRUE(TlsPolicy::IsApplied());
    EXPECT_FALSE(QSslConfiguration::defaultConfiguration().caCertificates().contains(root.first()))
        << "a manager alone lists no roots";

    const NetResponse response = Wait(manager.Get(server.Url(QStringLiteral("/f.bin"))));
    EXPECT_EQ(response.code, RC_OK);
    EXPECT_EQ(response.data, QByteArray("content"));
    EXPECT_TRUE(QSslConfiguration::defaultConfiguration().caCertificates().contains(root.first()));
}

TEST_F(TlsDownloadTest, TheTrustFolderVouchesForServersFromTheFirstRequestNotBefore)
{
    const ProcessResult child =
        RunTestInChild(QStringLiteral("TlsDownloadTest.ChildListsTheRootsAtItsFirstRequest"), false);
    EXPECT_TRUE(ChildTestPassed(child)) << child.standardOutput.toStdString();
}

} // namespace
