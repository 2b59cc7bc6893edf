#include "provider/Provider.h"
#include "net/SocketManager.h"

#include "tests/support/QarvSandbox.h"
#include "tests/support/noqt/LoopbackHttpServer.h"
#include "tests/support/noqt/PatientWait.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <regex>
#include <thread>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;
using BramoInstaller::TestSupport::NoQt::LoopbackHttpServer;
using BramoInstaller::TestSupport::NoQt::RecordedRequest;
using nlohmann::json;

namespace {

int64_t nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool isDecimal(const json& value)
{
    if (!value.is_string() || value.get<std::string>().empty())
        return false;
    const std::string text = value.get<std::string>();
    return text.find_first_not_of("0123456789") == std::string::npos;
}

class ProviderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.IsListening()); }

    ProviderConfig Config(const std::string& url) const
    {
        ProviderConfig config;
        config.service_name = "Bramo Studio";
        config.product_id = "STUDIO-1";
        config.provider_type = 3;
        config.endpoint_type = kEndpointTypeMetric;
        config.endpoint_url = url;
        config.send_interval_ms = 600000; // only flushes and full queues send
        config.socket_manager = get_socket_manager();
        return config;
    }
    std::shared_ptr<Provider> Make() { return create_provider(Config(server.Url("/v1/metrics"))); }

    std::vector<RecordedRequest> WaitForPosts(int count,
                                              std::chrono::milliseconds limit = std::chrono::milliseconds(
                                                  BramoInstaller::TestSupport::NoQt::PatientWaitMs))
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (server.CountRequests("POST") < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return server.Requests();
    }

    QarvSandbox sandbox;
    LoopbackHttpServer server;
};

TEST_F(ProviderTest, MetricsOfOneIntervalTravelInOneOtlpDocument)
{
    const auto provider = Make();
    ASSERT_NE(provider, nullptr);
    const int64_t before = nowNanoseconds();
    EXPECT_TRUE(provider->collect("start", "STUDIO-1",
                                  {{"delta", int64_t{-5}},
                                   {"count", uint64_t{18446744073709551615ull}},
                                   {"ratio", 0.5f},
                                   {"share", 0.25},
                                   {"os", std::string("Debian GNU/Linux 12")},
                                   {"opt_level", int32_t{1}},
                                   {"files", uint32_t{7}}}));
    EXPECT_TRUE(provider->collect("end", "STUDIO-1", {}));
    EXPECT_TRUE(provider->flush(10000000));
    const auto posts = WaitForPosts(1);
    const int64_t after = nowNanoseconds();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].path, "/v1/metrics");
    EXPECT_EQ(posts[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(posts[0].headers.at("x-product-id"), "STUDIO-1");

    const std::string body = posts[0].body;
    EXPECT_EQ(body.find('\n'), std::string::npos);
    EXPECT_NE(body.find(R"({"key":"delta","value":{"intValue":"-5"}})"), std::string::npos);
    EXPECT_NE(body.find(R"({"key":"count","value":{"intValue":"18446744073709551615"}})"), std::string::npos);
    EXPECT_NE(body.find(R"({"key":"ratio","value":{"doubleValue":0.5}})"), std::string::npos);
    EXPECT_NE(body.find(R"({"key":"os","value":{"stringValue":"Debian GNU/Linux 12"}})"), std::string::npos);
    EXPECT_EQ(body.rfind(R"({"resourceMetrics":[{"resource":{"attributes":[{"key":"service.name")", 0), 0u);

    const json document = json::parse(body);
    ASSERT_EQ(document.size(), 1u);
    const json& resourceMetrics = document.at("resourceMetrics");
    ASSERT_EQ(resourceMetrics.size(), 1u);
    const json& resource = resourceMetrics[0].at("resource");
    const json expectedResource = json::parse(R"({"attributes":[
        {"key":"service.name","value":{"stringValue":"Bramo Studio"}},
        {"key":"telemetry.sdk.language","value":{"stringValue":"cpp"}},
        {"key":"telemetry.sdk.name","value":{"stringValue":"opentelemetry"}},
        {"key":"telemetry.sdk.version","value":{"stringValue":"1.10.0"}}]})");
    EXPECT_EQ(resource, expectedResource);
    const json& scopeMetrics = resourceMetrics[0].at("scopeMetrics");
    ASSERT_EQ(scopeMetrics.size(), 1u);
    EXPECT_EQ(scopeMetrics[0].at("scope"), json::parse(R"({"name":"Bramo Studio","version":"1.10.0"})"));
    const json& metrics = scopeMetrics[0].at("metrics");
    ASSERT_EQ(metrics.size(), 2u);
    EXPECT_EQ(metrics[0].at("name"), "start");
    EXPECT_EQ(metrics[1].at("name"), "end");
    for (const json& metric : metrics) {
        const json& sum = metric.at("sum");
        EXPECT_EQ(sum.at("aggregationTemporality"), 2);
        EXPECT_EQ(sum.at("isMonotonic"), true);
        ASSERT_EQ(sum.at("dataPoints").size(), 1u);
        const json& point = sum.at("dataPoints")[0];
        EXPECT_EQ(point.at("asDouble"), 1.0);
        ASSERT_TRUE(isDecimal(point.at("startTimeUnixNano")));
        EXPECT_EQ(point.at("startTimeUnixNano"), point.at("timeUnixNano"));
        const int64_t time = std::stoll(point.at("timeUnixNano").get<std::string>());
        EXPECT_GE(time, before / 100 * 100);
        EXPECT_LE(time, after);
    }
    EXPECT_EQ(metrics[1].at("sum").at("dataPoints")[0].at("attributes"), json::array());
    const json& attributes = metrics[0].at("sum").at("dataPoints")[0].at("attributes");
    std::vector<std::string> keys;
    for (const json& attribute : attributes) {
        keys.push_back(attribute.at("key"));
        const json& value = attribute.at("value");
        ASSERT_EQ(value.size(), 1u);
        // 64-bit integers travel as decimal strings, as OTLP/JSON maps them.
        if (value.contains("intValue")) {
            EXPECT_TRUE(std::regex_match(value["intValue"].get<std::string>(), std::regex("-?[0-9]+")))
                << value;
        }
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"count", "delta", "files", "opt_level", "os", "ratio", "share"}));
}

TEST_F(ProviderTest, AFullQueueSendsAtOnceAndTheNextMetricGoesIntoTheFollowingBatch)
{
    const auto provider = Make();
    for (int i = 0; i < 1023; ++i)
        provider->collect("m" + std::to_string(i), "STUDIO-1", {});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(server.CountRequests("POST"), 0);

    provider->collect("m1023", "STUDIO-1", {});
    auto posts = WaitForPosts(1);
    ASSERT_EQ(posts.size(), 1);
    const json first = json::parse(posts[0].body);
    EXPECT_EQ(first["resourceMetrics"][0]["scopeMetrics"][0]["metrics"].size(), 1024u);
    EXPECT_EQ(first["resourceMetrics"][0]["scopeMetrics"][0]["metrics"][1023]["name"], "m1023");

    provider->collect("next", "STUDIO-1", {});
    provider->flush(10000000);
    posts = WaitForPosts(2);
    ASSERT_EQ(posts.size(), 2);
    const json second = json::parse(posts[1].body);
    ASSERT_EQ(second["resourceMetrics"][0]["scopeMetrics"][0]["metrics"].size(), 1u);
    EXPECT_EQ(second["resourceMetrics"][0]["scopeMetrics"][0]["metrics"][0]["name"], "next");
}

TEST_F(ProviderTest, AProviderThatGoesAwaySendsWhatIsQueuedAndJoinsItsThread)
{
    auto provider = Make();
    provider->collect("end", "STUDIO-1", {{"reason", std::string("shutdown")}});
    const auto started = std::chrono::steady_clock::now();
    provider.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    const auto posts = server.Requests();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_NE(posts[0].body.find("\"name\":\"end\""), std::string::npos);
}

TEST_F(ProviderTest, AFailedPostIsLoggedWithItsErrorAndNotSentAgain)
{
    const uint16_t port = LoopbackHttpServer::ClosedPort();
    ASSERT_NE(port, 0);
    const std::string closed = "http://127.0.0.1:" + std::to_string(port) + "/v1/metrics";
    const auto provider = create_provider(Config(closed));
    provider->collect("lost", "STUDIO-1", {});
    provider->flush(10000000);
    EXPECT_NE(
        sandbox.Log().find("Failed to post metric Error: Couldn't connect to server (status 0, 1 metrics "
                           "dropped)"),
        std::string::npos)
        << sandbox.Log();
    sandbox.ClearLog();
    provider->flush(10000000);
    EXPECT_EQ(sandbox.Log().find("Failed to post metric"), std::string::npos);

    // The endpoint's error status is logged too, though the batch counts as delivered.
    server.SetFault("/v1/metrics", BramoInstaller::TestSupport::NoQt::HttpFault::InternalError, 1);
    const auto answered = Make();
    answered->collect("refused", "STUDIO-1", {});
    answered->flush(10000000);
    WaitForPosts(1);
    EXPECT_NE(sandbox.Log().find("the endpoint answered with status 500"), std::string::npos)
        << sandbox.Log();
}

TEST_F(ProviderTest, FlushWithoutWaitReturnsAtOnce)
{
    const auto provider = Make();
    server.SetResponseDelay(1500);
    provider->collect("slow", "STUDIO-1", {});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(provider->flush(0));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
}

TEST(ProviderFactory, TypesAndEndpointsChooseTheProvider)
{
    QarvSandbox sandbox(1);
    ProviderConfig config;
    config.endpoint_url = "http://127.0.0.1:9/v1/metrics";
    config.provider_type = 3;
    config.endpoint_type = kEndpointTypeTrace;
    EXPECT_EQ(create_provider(config), nullptr);

    config.provider_type = 0;
    const auto null = create_provider(config);
    ASSERT_NE(null, nullptr);
    EXPECT_FALSE(null->collect("m", "id", {}));
    EXPECT_FALSE(null->flush(0));
    null->configure_network("http://127.0.0.1:9", "", true);
    EXPECT_EQ(null->get_config().provider_type, 4);
    EXPECT_EQ(null->get_config().endpoint_url, "");
    EXPECT_NE(sandbox.Log().find("Collecting using the null provider, not metrics will be sent."),
              std::string::npos);
    EXPECT_NE(sandbox.Log().find("Flushing using the null provider, not metrics will be sent."),
              std::string::npos);
    EXPECT_NE(
        sandbox.Log().find("Configuring network setting using null providier, this will have no effect."),
        std::string::npos);

    config.provider_type = 2;
    config.endpoint_type = kEndpointTypeMetric;
    const auto real = create_provider(config);
    ASSERT_NE(real, nullptr);
    real->configure_network("http://127.0.0.1:3128", "example.invalid", true);
    const ProviderConfig changed = real->get_config();
    EXPECT_EQ(changed.proxy, "http://127.0.0.1:3128");
    EXPECT_EQ(changed.no_proxy, "example.invalid");
    EXPECT_TRUE(changed.no_default_proxy);
    ProviderConfig expected = config;
    expected.proxy = changed.proxy;
    expected.no_proxy = changed.no_proxy;
    expected.no_default_proxy = true;
    expected.product_id = "not compared";
    EXPECT_EQ(changed, expected);
    expected.send_interval_ms = 1;
    EXPECT_NE(changed, expected);
}

} // namespace
