#include "handlers/IngestHandler.h"
#include "handlers/PolicyHandler.h"

#include "tests/support/QarvSandbox.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <vector>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;
using nlohmann::json;

namespace {

HttpRequest post(const std::string& body)
{
    HttpRequest request;
    request.method = "POST";
    request.target = "/policy";
    request.protocol = "HTTP/1.1";
    request.body = body;
    return request;
}

class PolicyHandlerTest : public ::testing::Test
{
protected:
    PolicyHandlerTest()
    {
        Policy us = Policy::create("Studio", "http://127.0.0.1:9/v1/metrics", kEndpointTypeMetric, "US", "US",
                                   "", std::chrono::hours(1));
        handler = create_policy_handler(
            {us}, [this](PolicyEvent event, const std::string& text) { events.emplace_back(event, text); });
    }

    int Handle(const std::string& body, HttpResponse& response)
    {
        HttpRequest request = post(body);
        return handler->handle(request, response);
    }

    std::shared_ptr<PolicyHandler> handler;
    std::vector<std::pair<PolicyEvent, std::string>> events;
};

TEST_F(PolicyHandlerTest, RequestsAreAnsweredByProductAndJurisdiction)
{
    HttpResponse response;
    const std::string request = R"({"input":{"product":"Studio","qarv_proto_version":"1.0.0"}})";
    EXPECT_EQ(Handle(request, response), 404);
    EXPECT_EQ(events.back(), std::make_pair(kPolicyEventFailure, std::string("Unknown jurisdiction ''\n")));
    EXPECT_EQ(response.headers.at("Content-Type"), "text/plain");

    handler->set_default_jurisdiction("US");
    HttpResponse found;
    EXPECT_EQ(Handle(request, found), 200);
    EXPECT_EQ(found.headers.at("Content-Type"), "application/json");
    EXPECT_EQ(handler->served_count(), 1u);
    const Policy answered = Policy::from_json_string(found.body);
    EXPECT_EQ(answered.jurisdiction, "US");
    EXPECT_EQ(found.body.rfind("{\"result\":[{\"collection_state\":", 0), 0u);
    EXPECT_EQ(found.body.substr(found.body.size() - 2), "]}");
    EXPECT_EQ(events.back().first, kPolicyEventProgress);
    EXPECT_EQ(events.back().second.rfind("Sending policy{\"result\":", 0), 0u);
}

TEST_F(PolicyHandlerTest, UnusableRequestsGetNotFoundWithTheirReason)
{
    const struct
    {
        std::string body;
        std::string event;
        std::string responseBody;
    } cases[] = {
        {"", "Method not allowed", "Method not allowed\n"},
        {"not json", "Couldn't parse a policy request\n", ""},
        {R"({"input":{"qarv_proto_version":"1.0.0"}})", "Couldn't parse a policy request\n", ""},
        {R"({"input":{"product":"Studio","jurisdiction":7}})", "Couldn't parse a policy request\n", ""},
        {R"({"input":{"product":"Other","jurisdiction":"US"}})", "No policy for product 'Other'\n", ""},
        {R"({"input":{"product":"Studio","jurisdiction":"EU"}})", "Unknown jurisdiction 'EU'\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        HttpResponse response;
        EXPECT_EQ(Handle(c.body, response), 404);
        EXPECT_EQ(events.back(), std::make_pair(kPolicyEventFailure, c.event));
        EXPECT_EQ(response.body, c.responseBody);
    }
    EXPECT_EQ(handler->served_count(), 0u);
}

std::string resource(const std::string& service, const std::string& value)
{
    return R"({"resource":{"attributes":[{"key":"service.name","value":{"stringValue":")" + service +
           R"("}}]},"scopeMetrics":[{"metrics":[{"name":"start","sum":{"aggregationTemporality":2,"dataPoints":[)"
           R"({"asDouble":1.0,"attributes":[{"key":"size","value":)" +
           value +
           R"(}],"startTimeUnixNano":"1700000000123456789","timeUnixNano":"1700000000123456799"}],)"
           R"("isMonotonic":true}}],"scope":{"name":"s","version":"1.10.0"}}]})";
}

TEST(IngestHandlerTest, ResourcesBecomeTransactionsAndABadOneIsDroppedAlone)
{
    std::vector<std::pair<IngestEvent, std::string>> events;
    const auto handler =
        create_ingest_handler([&events](IngestEvent event, const std::string& text,
                                        const Transaction&) { events.emplace_back(event, text); },
                              0);
    HttpRequest request = post(R"({"resourceMetrics":[)" + resource("good", R"({"intValue":"-9000000000"})") +
                               "," + resource("bad", R"({"intValue":5})") + "]}");
    HttpResponse response;
    EXPECT_EQ(handler->handle(request, response), 200);
    EXPECT_EQ(response.body, "");
    ASSERT_EQ(handler->transactions().size(), 1u);
    const Transaction& received = handler->transactions()[0];
    EXPECT_EQ(std::get<std::string>(received.attribs.at("service.name")), "good");
    const DataPoint& point = received.metrics.at("start").at(0);
    EXPECT_EQ(std::get<int64_t>(point.attribs.at("size")), -9000000000LL);
    EXPECT_EQ(std::get<double>(point.value), 1.0);
    EXPECT_EQ(point.start_time_unix_nano.time_since_epoch().count(), 17000000001234567LL);
    EXPECT_EQ(point.time_unix_nano.time_since_epoch().count(), 17000000001234567LL);

    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, kIngestEventResource);
    EXPECT_EQ(events[1].first, kIngestEventFailure);
    EXPECT_EQ(events[1].second.rfind("Parse Error {", 0), 0u);
    EXPECT_EQ(events[2], std::make_pair(kIngestEventCompleted, std::string("Transaction completed")));

    HttpRequest broken = post("{not json");
    HttpResponse refused;
    EXPECT_EQ(handler->handle(broken, refused), 404);
    EXPECT_EQ(refused.body, "405");
    HttpRequest notObject = post("[1]");
    EXPECT_EQ(handler->handle(notObject, refused), 404);
    EXPECT_EQ(events.back(),
              std::make_pair(kIngestEventFailure, std::string("Server couldn't parse a request")));
    EXPECT_EQ(handler->snapshot().size(), 1u);
    handler->clear_transactions();
    EXPECT_TRUE(handler->transactions().empty());

    HttpRequest empty = post(R"({"resourceMetrics":[]})");
    EXPECT_EQ(handler->handle(empty, refused), 200);
    EXPECT_TRUE(handler->transactions().empty());
}

TEST(IngestHandlerTest, TheDelayStaysWithinItsLimit)
{
    const auto handler = create_ingest_handler({}, 300);
    for (int i = 0; i < 3; ++i) {
        HttpRequest request = post(R"({"resourceMetrics":[]})");
        HttpResponse response;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(handler->handle(request, response), 200);
        EXPECT_LE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    }
}

} // namespace
