#include "policy/PolicyManagerImpl.h"
#include "provider/Provider.h"
#include "util/MachineInfo.h"
#include "util/PersistentId.h"

#include "tests/support/QarvSandbox.h"
#include "tests/support/QarvServices.h"
#include "tests/support/noqt/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include <unistd.h>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::AttributeNames;
using BramoInstaller::TestSupport::QarvSandbox;
using BramoInstaller::TestSupport::QarvServices;
using BramoInstaller::TestSupport::NoQt::LoopbackHttpServer;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string closedPortUrl()
{
    return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/policy-service";
}

class PolicyManagerTest : public ::testing::Test
{
protected:
    std::string CacheFile(const std::string& product) const
    {
        return sandbox.LibraryFolder() + "/" + product;
    }

    static bool FreezeClock()
    {
        const TimePoint start = now_in_seconds();
        set_clock_for_testing([start] { return start; });
        return true;
    }

    QarvSandbox sandbox{2};
    // Policies made by the test and by the library carry the same second.
    bool frozen = FreezeClock();
    QarvServices services;
    PolicyManagerImpl manager;
};

TEST_F(PolicyManagerTest, WithoutAServiceTheDefaultPolicyIsCachedForTwentyFiveHours)
{
    manager.set_policy_service_url(closedPortUrl());
    manager.set_default_endpoint_url(services.IngestUrl());
    const Policy& policy = manager.get_policy("Studio");
    ASSERT_TRUE(policy);

    const std::string log = sandbox.Log();
    std::size_t at = 0;
    for (const char* line : {"Local policy is invalid. Attempting to download from the policy server: ",
                             "Policy Connection Error: Couldn't connect to server",
                             "Remote policy is invalid.", "Creating a default policy.",
                             "Setting updated policy...", "Active policy is now using user id : "}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    const nlohmann::json cached = nlohmann::json::parse(readFile(CacheFile("Studio")));
    EXPECT_EQ(cached["status"], "valid");
    EXPECT_EQ(cached["jurisdiction"], "any");
    EXPECT_EQ(cached["opt_in"], 2);
    EXPECT_EQ(cached["consent_level"], kCollectionLevelOptOut);
    EXPECT_EQ(string_to_time(cached["expires_on"]) - string_to_time(cached["issued_on"]),
              std::chrono::hours(25));
    EXPECT_TRUE(is_valid_id(manager.get_policy_state("Studio").user_id));
    EXPECT_EQ(readFile(sandbox.LibraryFolder() + "/Studio_client_id"),
              manager.get_policy_state("Studio").user_id);
}

TEST_F(PolicyManagerTest, WithoutDefaultPoliciesOrAnEndpointCollectionIsOff)
{
    manager.set_create_default_policy(0);
    EXPECT_FALSE(manager.get_policy("Studio"));
    EXPECT_EQ(manager.get_provider(kProviderTypeOtlp, "Studio")->get_config().provider_type,
              kProviderTypeNull);
    EXPECT_NE(sandbox.Log().find("Using an invalid policy (Collection will be disabled)"), std::string::npos);
    EXPECT_NE(sandbox.Log().find("get_provider: Using null provider, since an active policy is required."),
              std::string::npos);
    EXPECT_NE(sandbox.Log().find("Policy Connection Error: no policy service is configured"),
              std::string::npos);
    EXPECT_EQ(::access(CacheFile("Studio").c_str(), F_OK), -1);

    // The shipped settings are empty here, so a default policy has no endpoint and stays invalid.
    PolicyManagerImpl defaults;
    EXPECT_EQ(defaults.get_default_endpoint_url(), "");
    EXPECT_FALSE(defaults.get_policy("Other"));
    EXPECT_EQ(defaults.get_provider(kProviderTypeOtlp, "Never registered")->get_config().provider_type,
              kProviderTypeNull);
    EXPECT_NE(sandbox.Log().find("get_provider: Unknown product policy."), std::string::npos);
}

TEST_F(PolicyManagerTest, TheServicesPolicyIsUsedAndAValidCacheNeedsNoRequest)
{
    manager.set_policy_service_url(services.PolicyUrl());
    const Policy& remote = manager.get_policy("Studio");
    EXPECT_EQ(remote, services.PolicyFor("Studio"));
    EXPECT_EQ(services.Policies().served_count(), 1u);
    const std::string cached = readFile(CacheFile("Studio"));

    PolicyManagerImpl later;
    later.set_policy_service_url(services.PolicyUrl());
    EXPECT_EQ(later.get_policy("Studio"), remote);
    EXPECT_EQ(services.Policies().served_count(), 1u);
    EXPECT_EQ(readFile(CacheFile("Studio")), cached);
    EXPECT_NE(sandbox.Log().find("Using cached policy"), std::string::npos);

    const auto provider = later.get_provider(kProviderTypeOtlp, "Studio");
    EXPECT_EQ(provider->get_config().endpoint_url, services.IngestUrl());
    EXPECT_EQ(later.get_provider(kProviderTypeOtlp, "Studio"), provider);
}

TEST_F(PolicyManagerTest, TheUsersConsentSurvivesAPolicyRefresh)
{
    set_clock_for_testing([] { return TimePoint(std::chrono::seconds(1800000000)); });
    manager.set_policy_service_url(services.PolicyUrl());
    services.Policies().set_policies({services.PolicyFor("Studio")});
    manager.get_policy("Studio");
    manager.set_consent_state("Studio", kCollectionLevelOptOut, kCollectionStateDeclined);
    const nlohmann::json saved = nlohmann::json::parse(readFile(CacheFile("Studio")));
    EXPECT_EQ(saved["consent_level"], 0);
    EXPECT_EQ(saved["collection_state"], 2);

    // Two hours on, the cached policy has expired; the service's new one still says "opted in".
    set_clock_for_testing([] { return TimePoint(std::chrono::seconds(1800000000 + 7200)); });
    services.Policies().set_policies({services.PolicyFor("Studio")});
    PolicyManagerImpl nextRun;
    nextRun.set_policy_service_url(services.PolicyUrl());
    const Policy& refreshed = nextRun.get_policy("Studio");
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(services.Policies().served_count(), 2u);
    EXPECT_EQ(refreshed.consent_level, kCollectionLevelOptOut);
    EXPECT_EQ(refreshed.collection_state, kCollectionStateDeclined);
    EXPECT_EQ(nlohmann::json::parse(readFile(CacheFile("Studio")))["consent_level"], 0);
}

TEST_F(PolicyManagerTest, ConsentStatesOfUnknownProductsAreLeftAlone)
{
    manager.set_consent_state("Unknown", kCollectionLevelOptIn, kCollectionStateAccepted);
    EXPECT_EQ(manager.get_consent_state("Unknown"),
              std::make_pair(kCollectionLevelOptUnknown, kCollectionStateNoAction));
    EXPECT_EQ(::access(CacheFile("Unknown").c_str(), F_OK), -1);
}

TEST_F(PolicyManagerTest, AttributesFollowTheAllowanceAndReservedNamesAreDropped)
{
    manager.set_policy_service_url(services.PolicyUrl());
    manager.get_policy("Studio");
    manager.get_policy_state("Studio").collection_level = kCollectionLevelOptIn;
    const AttributeMap custom = {{"os", std::string("mine")},
                                 {"process_name", std::string("mine")},
                                 {"component", std::string("core")}};
    AttributeMap product;
    manager.fill_attributes(kPayloadTypeProductMetric, "Studio", custom, product);
    EXPECT_EQ(
        AttributeNames(product),
        (std::vector<std::string>{"client_id", "component", "country_code", "cpu_mode", "external_network",
                                  "opt_level", "os", "process_name", "qarv_proto_version", "session_id"}));
    EXPECT_EQ(std::get<std::string>(product.at("os")), os_name());
    EXPECT_EQ(std::get<std::string>(product.at("country_code")), "DE");
    EXPECT_EQ(std::get<int32_t>(product.at("opt_level")), 1);
    EXPECT_EQ(std::get<std::string>(product.at("session_id")), "Studio");
    EXPECT_EQ(std::get<std::string>(product.at("client_id")), manager.get_policy_state("Studio").user_id);
    EXPECT_NE(
        sandbox.Log().find("WARNING: Invalid custom field name 'process_name' is reserved, the custom value "
                           "will be omitted from the transaction"),
        std::string::npos);

    AttributeMap customMetric;
    manager.fill_attributes(kPayloadTypeCustomMetric, "Studio", custom, customMetric);
    EXPECT_EQ(customMetric.count("process_name"), 0u);
    EXPECT_EQ(customMetric.size(), product.size() - 1);

    // The user opted out in the stored consent: whatever the callback says, nothing reserved goes.
    manager.set_consent_state("Studio", kCollectionLevelOptOut, kCollectionStateAccepted);
    AttributeMap declined;
    manager.fill_attributes(kPayloadTypeProductMetric, "Studio", custom, declined);
    EXPECT_EQ(AttributeNames(declined), std::vector<std::string>{"component"});
}

TEST_F(PolicyManagerTest, OnlyAConsentKeptAsOptedOutHoldsAnOptedInAnswerBack)
{
    struct Case
    {
        const char* kept; // the cached policy's "consent_level"; null for a policy without one
        bool reservedSent;
    };
    const std::vector<Case> cases = {{nullptr, true}, {"2", true}, {"1", true}, {"0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept == nullptr ? "none" : c.kept);
        PolicyManagerImpl fresh;
        fresh.set_policy_service_url(closedPortUrl());
        nlohmann::json cached = nlohmann::json::parse(services.PolicyFor("Studio").to_json_string());
        cached.erase("consent_level");
        if (c.kept != nullptr)
            cached["consent_level"] = std::stoi(c.kept);
        // Saved once so the library folder exists, then written as the test wants it.
        fresh.save_policy("Studio", services.PolicyFor("Studio"));
        std::ofstream(CacheFile("Studio"), std::ios::trunc) << cached.dump();
        ASSERT_TRUE(fresh.get_policy("Studio"));
        ASSERT_NE(sandbox.Log().find("Using cached policy"), std::string::npos);
        fresh.get_policy_state("Studio").collection_level = kCollectionLevelOptIn;
        AttributeMap out;
        fresh.fill_attributes(kPayloadTypeProductMetric, "Studio", {{"component", std::string("core")}}, out);
        EXPECT_EQ(out.count("client_id"), c.reservedSent ? 1u : 0u);
        EXPECT_EQ(out.count("os"), c.reservedSent ? 1u : 0u);
        EXPECT_EQ(out.count("component"), 1u);
        fresh.forget_policy("Studio", true);
    }
}

TEST_F(PolicyManagerTest, TheDefaultPolicysConsentKeepsIdentifyingAttributesBack)
{
    manager.set_default_endpoint_url(services.IngestUrl());
    ASSERT_TRUE(manager.get_policy("Offline"));
    manager.get_policy_state("Offline").collection_level = kCollectionLevelOptIn;
    AttributeMap out;
    manager.fill_attributes(kPayloadTypeProductMetric, "Offline", {}, out);
    EXPECT_TRUE(out.empty()) << AttributeNames(out).size();
}

TEST_F(PolicyManagerTest, TheRequestAsksForTheProductAndOnlyAGivenJurisdiction)
{
    LoopbackHttpServer echo;
    const std::string url = echo.Url("/policy-service");
    manager.get_policy_state("Studio").product_id = "STUDIO-1";
    manager.get_remote_policy(url, "Studio", "");
    manager.get_remote_policy(url, "Studio", "EU");
    const auto requests = echo.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].body, R"({"input":{"product":"Studio","qarv_proto_version":"1.0.0"}})");
    EXPECT_EQ(requests[1].body,
              R"({"input":{"jurisdiction":"EU","product":"Studio","qarv_proto_version":"1.0.0"}})");
    EXPECT_EQ(requests[0].headers.at("x-product-id"), "STUDIO-1");
    EXPECT_EQ(requests[0].path, "/policy-service");
}

TEST_F(PolicyManagerTest, ForgettingRemovesTheCacheFileAndTheStateButNothingOutside)
{
    manager.set_policy_service_url(services.PolicyUrl());
    manager.get_policy("Studio");
    ASSERT_EQ(::access(CacheFile("Studio").c_str(), F_OK), 0);
    PolicyManagerImpl other;
    EXPECT_TRUE(other.forget_policy("Studio", true));
    EXPECT_EQ(::access(CacheFile("Studio").c_str(), F_OK), -1);
    EXPECT_FALSE(other.forget_policy("Studio", true));
    EXPECT_TRUE(manager.forget_policy("Studio", true));
    EXPECT_FALSE(manager.forget_policy("", true));

    const std::string outside = sandbox.Path("data/bramo/outside");
    std::ofstream(outside) << "keep";
    EXPECT_FALSE(manager.forget_policy("../outside", true));
    EXPECT_EQ(readFile(outside), "keep");
}

TEST_F(PolicyManagerTest, UserIdsPerProductOrSharedAndTheirReset)
{
    EXPECT_EQ(manager.client_id_name("X", kIDTrackingModePerProduct), "X_client_id");
    EXPECT_EQ(manager.client_id_name("X", kIDTrackingModeConsolidated), "client_id");
    EXPECT_EQ(manager.client_id_name("Y", kIDTrackingModeConsolidated), "client_id");
    EXPECT_FALSE(manager.reset_cached_ids("Never seen"));

    Policy shared = services.PolicyFor("Studio");
    shared.id_tracking_mode = kIDTrackingModeConsolidated;
    ASSERT_TRUE(manager.set_policy("Studio", shared));
    const std::string first = manager.get_policy_state("Studio").user_id;
    EXPECT_EQ(readFile(sandbox.LibraryFolder() + "/client_id"), first);
    EXPECT_TRUE(manager.reset_cached_ids("Studio"));
    EXPECT_NE(manager.get_policy_state("Studio").user_id, first);
    EXPECT_EQ(readFile(sandbox.LibraryFolder() + "/client_id"), manager.get_policy_state("Studio").user_id);

    EXPECT_TRUE(manager.forget_client_id("Studio"));
    EXPECT_EQ(::access((sandbox.LibraryFolder() + "/client_id").c_str(), F_OK), -1);
    EXPECT_EQ(manager.get_policy_state("Studio").user_id, "");
}

TEST_F(PolicyManagerTest, ServiceAddressesAndListTransfers)
{
    manager.set_policy_service_url("http://127.0.0.1:1/policy-service");
    EXPECT_EQ(manager.get_policy_service_url(), "http://127.0.0.1:1/policy-service");
    manager.set_policy_service_url("");
    EXPECT_EQ(manager.get_policy_service_url(), "");
    sandbox.Environment().Set("QARV_POLICY_SERVICE_URL", "http://127.0.0.1:2/policy-service");
    manager.set_policy_service_url("");
    EXPECT_EQ(manager.get_policy_service_url(), "http://127.0.0.1:2/policy-service");

    LoopbackHttpServer echo;
    echo.AddFile("/lists/policy-download", "[\n]\n");
    std::string downloaded;
    EXPECT_TRUE(manager.download_policies(echo.Url("/lists"), "STUDIO-1", downloaded));
    EXPECT_EQ(downloaded, "[\n]\n");
    EXPECT_TRUE(manager.upload_policies(echo.Url("/lists"), "STUDIO-1", "[\n]\n"));
    const auto requests = echo.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/lists/policy-upload");
    EXPECT_EQ(requests[1].headers.at("content-type"), "application/json");
    EXPECT_EQ(requests[1].headers.at("x-product-id"), "STUDIO-1");
    EXPECT_FALSE(manager.download_policies(closedPortUrl(), "", downloaded));
}

} // namespace
