#include "net/SocketManager.h"

#include "tests/support/QarvSandbox.h"
#include "tests/support/noqt/LoopbackHttpServer.h"
#include "tests/support/noqt/TestTlsAuthority.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;
using BramoInstaller::TestSupport::NoQt::HttpFault;
using BramoInstaller::TestSupport::NoQt::LoopbackHttpServer;

namespace {

class SocketManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.IsListening()); }

    TransactionConfig Request(const std::string& path) const
    {
        TransactionConfig config;
        config.url = server.Url(path);
        config.timeout_ms = 10000;
        return config;
    }

    QarvSandbox sandbox;
    LoopbackHttpServer server;
    std::shared_ptr<SocketManager> manager = get_socket_manager();
};

TEST_F(SocketManagerTest, AnHttpErrorStatusIsACompletedTransfer)
{
    server.SetFault("/v1/metrics", HttpFault::InternalError);
    TransactionConfig config = Request("/v1/metrics");
    config.body = "{}";
    EXPECT_TRUE(manager->request(config));
    EXPECT_EQ(config.status_code, 500);
    EXPECT_EQ(config.response, "server error");
    EXPECT_EQ(config.error, "");
}

TEST_F(SocketManagerTest, PostsTheBodyWithProductIdAndHeadersAndGetsWhenAsked)
{
    TransactionConfig post = Request("/echo");
    post.body = "{\"a\":1}";
    post.product_id = "PRODUCT-7";
    post.headers.push_back("Content-Type: application/json");
    ASSERT_TRUE(manager->request(post));
    EXPECT_EQ(post.status_code, 200);
    EXPECT_EQ(post.response, "{\"a\":1}");

    server.AddFile("/file", "content");
    TransactionConfig get = Request("/file");
    get.body = "ignored";
    get.post = false;
    ASSERT_TRUE(manager->request(get));
    EXPECT_EQ(get.response, "content");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].headers.at("x-product-id"), "PRODUCT-7");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].headers.count("x-product-id"), 0u);
}

TEST_F(SocketManagerTest, NothingOfOneRequestCarriesOverToTheNext)
{
    TransactionConfig first = Request("/echo");
    first.user = "alice";
    first.password = "secret";
    first.headers.push_back("X-Extra: 1");
    ASSERT_TRUE(manager->request(first));
    TransactionConfig second = Request("/echo");
    ASSERT_TRUE(manager->request(second));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    ASSERT_EQ(requests[0].headers.count("authorization"), 1u);
    EXPECT_EQ(requests[0].headers.at("authorization").rfind("Basic ", 0), 0u);
    EXPECT_EQ(requests[0].headers.count("x-extra"), 1u);
    EXPECT_EQ(requests[1].headers.count("authorization"), 0u);
    EXPECT_EQ(requests[1].headers.count("x-extra"), 0u);
}

TEST_F(SocketManagerTest, AClosedPortFailsWithTheTransferErrorText)
{
    const uint16_t port = LoopbackHttpServer::ClosedPort();
    ASSERT_NE(port, 0);

    TransactionConfig config;
    config.url = "http://127.0.0.1:" + std::to_string(port) + "/v1/metrics";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(manager->request(config));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(config.status_code, 0);
    EXPECT_EQ(config.error, "Couldn't connect to server");
}

TEST_F(SocketManagerTest, AServerThatDoesNotAnswerInTimeFailsTheRequest)
{
    server.SetResponseDelay(3000);
    TransactionConfig config = Request("/echo");
    config.timeout_ms = 300;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(manager->request(config));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500));
    EXPECT_EQ(config.error, "Timeout was reached");
}

TEST_F(SocketManagerTest, TheNullSocketSwitchSendsNothingAndKeepsTheRecord)
{
    sandbox.Environment().Set("QARV_NULL_SOCKET", "1");
    TransactionConfig config = Request("/echo");
    config.response = "earlier";
    config.status_code = 418;
    EXPECT_TRUE(manager->request(config));
    EXPECT_EQ(config.response, "earlier");
    EXPECT_EQ(config.status_code, 418);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SocketManagerTest, HttpsServersMustProveTheirCertificate)
{
    BramoInstaller::TestSupport::NoQt::TestTlsAuthority authority(sandbox.Path("ca"));
    ASSERT_TRUE(authority.IsValid()) << authority.Error();
    LoopbackHttpServer tls(authority.ServerIdentity());
    ASSERT_TRUE(tls.IsListening());
    TransactionConfig config;
    config.url = tls.Url("/echo");
    config.timeout_ms = 10000;
    // The test root is trusted by no one here, so the handshake must fail and nothing be posted.
    EXPECT_FALSE(manager->request(config));
    EXPECT_EQ(config.error, "SSL peer certificate or SSH remote key was not OK");
    EXPECT_TRUE(tls.Requests().empty());
}

TEST(TransactionConfigTest, DefaultsCopiesAndMoves)
{
    TransactionConfig::m_default_headers = {"X-Default: 1"};
    TransactionConfig config;
    TransactionConfig::m_default_headers.clear();
    EXPECT_EQ(config.headers, std::vector<std::string>{"X-Default: 1"});
    EXPECT_EQ(config.timeout_ms, 1000);
    EXPECT_TRUE(config.post);
    EXPECT_FALSE(config.no_default_proxy);
    config.url = "http://127.0.0.1/";
    config.socket_manager = get_socket_manager();
    const TransactionConfig copy = config;
    EXPECT_EQ(copy.url, config.url);
    EXPECT_EQ(copy.socket_manager, config.socket_manager);
    TransactionConfig moved = std::move(config);
    EXPECT_EQ(moved.url, "http://127.0.0.1/");
    EXPECT_TRUE(config.url.empty());
    EXPECT_TRUE(config.headers.empty());
    EXPECT_EQ(config.socket_manager, nullptr);
}

} // namespace
