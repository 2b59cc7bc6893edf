#include "server/HttpServer.h"

#include "tests/support/QarvSandbox.h"
#include "tests/support/noqt/RawTcpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;
using BramoInstaller::TestSupport::NoQt::RawTcpClient;

namespace {

/// Answers with a fixed status and keeps the requests it saw.
class RecordingHandler : public HttpHandler
{
public:
    explicit RecordingHandler(int status) : status(status) {}
    int handle(HttpRequest& request, HttpResponse& response) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request);
        response.body = "handled " + request.target;
        return status;
    }
    std::vector<HttpRequest> Requests()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

private:
    int status;
    std::mutex mutex;
    std::vector<HttpRequest> requests;
};

uint16_t portOf(const std::string& url)
{
    std::smatch match;
    EXPECT_TRUE(std::regex_search(url, match, std::regex(":([0-9]+)/")));
    return static_cast<uint16_t>(std::stoi(match[1]));
}

class HttpServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = create_server("127.0.0.1", 0, {{"policy", policy}, {"passes", passing}, {"v1", ingest}});
        port = portOf(server->handler_url("policy"));
    }

    std::string Exchange(const std::string& bytes)
    {
        RawTcpClient client("127.0.0.1", port);
        EXPECT_TRUE(client.Connected());
        client.Send(bytes);
        return client.ReadUntilClosed();
    }

    QarvSandbox sandbox{1};
    std::shared_ptr<RecordingHandler> policy = std::make_shared<RecordingHandler>(200);
    std::shared_ptr<RecordingHandler> passing = std::make_shared<RecordingHandler>(0);
    std::shared_ptr<RecordingHandler> ingest = std::make_shared<RecordingHandler>(200);
    std::shared_ptr<HttpServer> server;
    uint16_t port = 0;
};

TEST_F(HttpServerTest, AnUnknownTargetGetsNotFoundWithTheHeadersInOrderAndTheConnectionCloses)
{
    RawTcpClient client("127.0.0.1", port);
    client.Send("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string answer = client.ReadUntilClosed();
    EXPECT_TRUE(client.PeerClosed());
    EXPECT_TRUE(std::regex_match(answer, std::regex("HTTP/1\\.1 404 Not Found\r\n"
                                                    "Connection: close\r\n"
                                                    "Content-Length: 0\r\n"
                                                    "Date: [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} "
                                                    "[0-9]{2}:[0-9]{2}:[0-9]{2} GMT\r\n"
                                                    "Host: 127\\.0\\.0\\.1\r\n\r\n")))
        << answer;
    // A handler that passes (0) leaves the 404 too.
    EXPECT_EQ(Exchange("GET /passes/x HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
    EXPECT_EQ(passing->Requests().size(), 1u);
}

TEST_F(HttpServerTest, TheAnswerSpeaksTheRequestsProtocolAndHandlersMatchByPrefix)
{
    const std::string old = Exchange("GET /policy-download HTTP/1.0\r\n\r\n");
    EXPECT_EQ(old.rfind("HTTP/1.0 200 OK\r\n", 0), 0u) << old;
    EXPECT_NE(old.find("Connection: close\r\n"), std::string::npos);
    EXPECT_NE(old.find("Content-Length: 24\r\n"), std::string::npos) << old;
    EXPECT_EQ(old.substr(old.size() - 28), "\r\n\r\nhandled /policy-download");
    ASSERT_EQ(policy->Requests().size(), 1u);
    EXPECT_EQ(policy->Requests()[0].method, "GET");
    EXPECT_EQ(policy->Requests()[0].protocol, "HTTP/1.0");
    EXPECT_EQ(server->handler_url("policy"), "http://127.0.0.1:" + std::to_string(port) + "/policy");
    EXPECT_EQ(server->handler_url("unknown"), "");
}

TEST_F(HttpServerTest, HeadersArriveInCanonicalCaseJoinedAndBareLineEndsAreRead)
{
    Exchange("POST /v1/metrics HTTP/1.1\ncontent-type: application/json\nx-multi: 1\nX-MULTI: 2\n"
             "x-spaced:   kept  \ncontent-length: 4\n\nbody");
    const auto requests = ingest->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpRequest& request = requests[0];
    EXPECT_EQ(request.headers.at("Content-Type"), "application/json");
    EXPECT_EQ(request.headers.at("X-Multi"), "1,2");
    EXPECT_EQ(request.headers.at("X-Spaced"), "kept  ");
    EXPECT_EQ(request.body, "body");
    EXPECT_EQ(request.target, "/v1/metrics");
    EXPECT_TRUE(std::regex_match(request.client, std::regex("127\\.0\\.0\\.1:[0-9]+")));
}

TEST_F(HttpServerTest, LimitsAndMalformedHeadsAreRefusedWithoutReadingFurther)
{
    const std::string longHead = "GET /policy HTTP/1.1\r\nX-Long: ";
    const struct
    {
        std::string request;
        const char* statusLine;
    } cases[] = {
        {longHead + std::string(8193 - longHead.size(), 'a'), "HTTP/1.1 431 Request Header Fields Too Large"},
        {"POST /policy HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
        {"POST /policy HTTP/1.1\r\nContent-Length: 2097153\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
        {"POST /policy HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
        {"GARBAGE\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET /policy HTTP/1.1\r\nno colon here\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"POST /policy HTTP/1.1\r\nExpect: something\r\nContent-Length: 1\r\n\r\n",
         "HTTP/1.1 417 Expectation Failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusLine);
        const std::string answer = Exchange(c.request);
        EXPECT_EQ(answer.rfind(std::string(c.statusLine) + "\r\n", 0), 0u) << answer;
        EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos);
        EXPECT_NE(answer.find("Content-Length: 0\r\n"), std::string::npos);
    }
    EXPECT_TRUE(policy->Requests().empty());
    EXPECT_NE(sandbox.Log().find("headers too long - 8193"), std::string::npos) << sandbox.Log();
}

TEST_F(HttpServerTest, ABodyOfTheLimitIsAccepted)
{
    const std::string body(0x200000, 'b');
    const std::string answer = Exchange(
        "POST /v1/metrics HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    ASSERT_EQ(ingest->Requests().size(), 1u);
    EXPECT_EQ(ingest->Requests()[0].body.size(), body.size());
}

TEST_F(HttpServerTest, ContinueIsSentBeforeTheBodyOnlyForHttp11)
{
    RawTcpClient client("127.0.0.1", port);
    client.Send("POST /policy HTTP/1.1\r\nExpect: 100-CONTINUE\r\nContent-Length: 5\r\n\r\n");
    EXPECT_EQ(client.ReadUntil("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    client.Send("hello");
    EXPECT_EQ(client.ReadUntilClosed().rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    ASSERT_EQ(policy->Requests().size(), 1u);
    EXPECT_EQ(policy->Requests()[0].body, "hello");

    const std::string old =
        Exchange("POST /policy HTTP/1.0\r\nExpect: whatever\r\nContent-Length: 2\r\n\r\nhi");
    EXPECT_EQ(old.rfind("HTTP/1.0 200 OK\r\n", 0), 0u) << old;
}

TEST_F(HttpServerTest, TwoRequestsInOneWriteGetOneAnswer)
{
    const std::string answer = Exchange("GET /policy/a HTTP/1.1\r\n\r\nGET /policy/b HTTP/1.1\r\n\r\n");
    EXPECT_EQ(policy->Requests().size(), 1u);
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
}

TEST_F(HttpServerTest, TheServerListensOnlyOnTheHostItIsGiven)
{
    RawTcpClient elsewhere("127.0.0.2", port);
    EXPECT_FALSE(elsewhere.Connected());
    EXPECT_THROW(create_server("", 0, {}), std::system_error);
}

TEST_F(HttpServerTest, FiftyClientsSendAThousandRequestsAndAllAreAnswered)
{
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 50; ++c) {
        clients.emplace_back([&, c] {
            for (int r = 0; r < 20; ++r) {
                RawTcpClient client("127.0.0.1", port);
                const std::string body = std::to_string(c) + "-" + std::to_string(r);
                client.Send("POST /v1/metrics HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
                            "\r\n\r\n" + body);
                const std::string answer = client.ReadUntilClosed();
                if (answer.rfind("HTTP/1.1 200 OK\r\n", 0) == 0 &&
                    answer.find("handled /v1/metrics") != std::string::npos)
                    ++answered;
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(answered.load(), 1000);
    EXPECT_EQ(ingest->Requests().size(), 1000u);

    // Shutdown with a client still connected halfway through its head is prompt and clean.
    RawTcpClient idle("127.0.0.1", port);
    idle.Send("GET /policy HTTP/1.1\r\n");
    const auto started = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    EXPECT_TRUE(idle.ReadUntilClosed().empty());
    EXPECT_TRUE(idle.PeerClosed());
    RawTcpClient after("127.0.0.1", port);
    EXPECT_FALSE(after.Connected());
}

} // namespace
