/*
 * Drives a collector from registration to release against local test services and checks what
 * arrives there. The fixture registers products with a consent callback whose answer each test can
 * change through the shared user object, while the library keeps policy state in one manager for
 * the process. Consent decides whether a metric is taken at collection time, and delivery follows
 * later on another thread. Tests therefore flush or wait for a metric before they look at the
 * received data.
 */
#include "api/AttributeConversion.h"
#include "collector/CollectorFactory.h"
#include "policy/PolicyManager.h"
#include "provider/Provider.h"
#include "util/MachineInfo.h"

#include "tests/support/QarvSandbox.h"
#include "tests/support/QarvServices.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <thread>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::AttributeNames;
using BramoInstaller::TestSupport::QarvSandbox;
using BramoInstaller::TestSupport::QarvServices;

namespace {

// Steers the callback from the test and counts how often it was asked. The defaults describe a
// user who has opted in.
struct Answer
{
    CollectionLevel level = kCollectionLevelOptIn;
    bool throws = false;
    int calls = 0;
};

CollectionLevel answer(QarvCollector*, void* data)
{
    auto* given = static_cast<Answer*>(data);
    // Counted before the throw, so a failing call is seen as well.
    ++given->calls;
    if (given->throws)
        throw std::runtime_error("the program's callback failed");
    return given->level;
}

class CollectorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The collector goes before the policy manager, because its release still asks for consent
        // and records "end". Both happen while user and services are alive, as members are
        // destroyed after TearDown.
        release_collector(&collector);
        release_policy_manger();
    }

    // Derives the product's identifier from its name, "Studio" giving "Studio-ID". The address of
    // user goes along as callback data, so changing user later alters the answers of a collector
    // already registered.
    QarvCollector* Register(const std::string& product, const std::vector<QarvAttrib>& attribs = {},
                            bool withCallback = true)
    {
        return get_collector(
            product.c_str(), (product + "-ID").c_str(), attribs.data(), static_cast<uint32_t>(attribs.size()),
            withCallback ? ConsentCallback(answer) : nullptr, &user, services.PolicyUrl().c_str());
    }

    static QarvAttrib Text(const char* key, const char* value)
    {
        QarvAttrib attrib{};
        attrib.key = key;
        attrib.type = kQarvAttribString;
        attrib.value.string_value = value;
        return attrib;
    }

    QarvSandbox sandbox{1};
    // A test's product name must be in this list to have a policy served.
    QarvServices services{{"Studio", "Quiet", "Faulty"}};
    Answer user;
    QarvCollector* collector = nullptr;
};

TEST_F(CollectorTest, StartAndEndArriveWithTheReservedAndRegistrationAttributes)
{
    // "os" is a reserved name. The program's value "spoofed" must lose to the real one, as checked
    // below.
    collector = Register("Studio", {Text("component", "core"), Text("os", "spoofed")});
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->product_name(), "Studio");
    EXPECT_TRUE(collector->flush(5000000));
    const DataPoints start = services.WaitForMetric("start");
    ASSERT_EQ(start.size(), 1u);
    const AttributeMap& attribs = start[0].attribs;
    EXPECT_EQ(
        AttributeNames(attribs),
        (std::vector<std::string>{"client_id", "component", "country_code", "cpu_mode", "external_network",
                                  "opt_level", "os", "process_name", "qarv_proto_version", "session_id"}));
    EXPECT_EQ(std::get<std::string>(attribs.at("component")), "core");
    EXPECT_EQ(std::get<std::string>(attribs.at("os")), os_name());
    EXPECT_EQ(std::get<std::string>(attribs.at("client_id")), collector->get_user_id());
    EXPECT_EQ(std::get<std::string>(attribs.at("qarv_proto_version")), "1.0.0");
    EXPECT_EQ(std::get<std::string>(attribs.at("process_name")), "usagedata_collector_tests");
    EXPECT_EQ(std::get<int64_t>(attribs.at("opt_level")), 1);
    EXPECT_EQ(std::get<int64_t>(attribs.at("external_network")), 1);
    EXPECT_EQ(std::get<double>(start[0].value), 1.0);

    const std::vector<QarvAttrib> call = {Text("component", "call"), Text("step", "files")};
    // "component" was registered as "core", so the value "call" given here must not replace it,
    // while the new name "step" is added for this metric.
    EXPECT_TRUE(collector->collect("progress", gather_attribs(call.data(), 2)));
    EXPECT_TRUE(release_collector(&collector));
    EXPECT_EQ(collector, nullptr);
    // The release does not wait for the send; the provider's thread delivers it.
    const DataPoints end = services.WaitForMetric("end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].attribs.count("process_name"), 1u);
    const DataPoints progress = services.WaitForMetric("progress");
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(std::get<std::string>(progress[0].attribs.at("component")), "core");
    EXPECT_EQ(std::get<std::string>(progress[0].attribs.at("step")), "files");
    // The process name goes with "start" and "end" but not with ordinary metrics.
    EXPECT_EQ(progress[0].attribs.count("process_name"), 0u);
}

TEST_F(CollectorTest, AUserWhoOptsOutSendsNothing)
{
    user.level = kCollectionLevelOptOut;
    collector = Register("Quiet");
    EXPECT_FALSE(collector->collect("metric", {}));
    EXPECT_EQ(get_policy_manger()->get_policy_state("Quiet").collection_level, kCollectionLevelOptOut);
    // Flush may return true or false here; the check fails only if it succeeds and something has
    // arrived.
    EXPECT_FALSE(collector->flush(2000000) && !services.Received().empty());
    release_collector(&collector);
    // Collector and manager are both released before the pause, so data sent late, "end" included,
    // would have time to show up.
    release_policy_manger();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(services.Received().empty());
    // Opting out does not stop the questions: the callback is asked again for each metric, so a
    // user may change their mind during a run.
    EXPECT_GE(user.calls, 3); // start, metric, end
}

TEST_F(CollectorTest, ADisabledConsentStateStopsCollectionWithoutAskingTheProgram)
{
    collector = Register("Studio");
    collector->set_consent_state(kCollectionLevelOptIn, kCollectionStateDisabled);
    // Registration has already asked for consent, so the count is compared with this value rather
    // than with 0.
    const int calls = user.calls;
    EXPECT_FALSE(collector->collect("metric", {}));
    EXPECT_FALSE(collector->flush(0));
    EXPECT_EQ(user.calls, calls);
    const QarvConsentState state = collector->get_consent_state();
    // Disabling leaves the level as it was set; level and state are separate, and the state alone
    // blocks collection here.
    EXPECT_EQ(state.level, kCollectionLevelOptIn);
    EXPECT_EQ(state.state, kCollectionStateDisabled);
}

TEST_F(CollectorTest, AThrowingCallbackDisablesTheProductUntilItsConsentIsSetAgain)
{
    user.throws = true;
    // The exception is raised while registration records "start". It must be caught inside the
    // library, and registration still gives a usable collector.
    collector = Register("Faulty");
    EXPECT_NE(sandbox.Log().find("Unhandled exception in QarvOptCallback collection is disabled."),
              std::string::npos);
    QarvConsentState state = collector->get_consent_state();
    EXPECT_EQ(state.level, kCollectionLevelOptUnknown);
    EXPECT_EQ(state.state, kCollectionStateDisabled);
    user.throws = false;
    // The callback would now answer normally, but the disabled state comes first and is not lifted
    // by that.
    EXPECT_FALSE(collector->collect("metric", {}));
    // The disabled state is kept with the policy, so the next run stays disabled too.
    std::ifstream cache(sandbox.LibraryFolder() + "/Faulty");
    // The policy cache is a JSON file named after the product in the library's folder.
    const nlohmann::json saved = nlohmann::json::parse(cache);
    EXPECT_EQ(saved["collection_state"], kCollectionStateDisabled);

    collector->set_consent_state(kCollectionLevelOptIn, kCollectionStateAccepted);
    EXPECT_TRUE(collector->collect("metric", {}));
    collector->flush(5000000);
    // Just the metric collected after consent was restored arrives; the one refused earlier was
    // not queued.
    EXPECT_EQ(services.WaitForMetric("metric").size(), 1u);
}

TEST_F(CollectorTest, WithoutACallbackTheLevelIsUnknownAndNothingIsSent)
{
    collector = Register("Studio", {}, false);
    EXPECT_EQ(collector->get_collection_level(), kCollectionLevelOptUnknown);
    EXPECT_FALSE(collector->collect("metric", {}));
}

TEST_F(CollectorTest, PreviewsShowTheActivePolicyAndShareOneConsentArray)
{
    collector = Register("Studio");
    // Registered beside the fixture's collector, so this test has to release it itself.
    QarvCollector* second = Register("Quiet");
    const QarvPolicyPreview first = collector->get_policy_preview();
    EXPECT_STREQ(first.product, "Studio");
    EXPECT_STREQ(first.jurisdiction, "any");
    EXPECT_STREQ(first.country_code, "DE");
    EXPECT_STREQ(first.privacy_text, "Usage data helps us improve Studio");
    ASSERT_EQ(first.consent_count, 2u);
    EXPECT_STREQ(first.consents[0], "usage statistics");
    EXPECT_EQ(first.consent_level, kCollectionLevelOptIn);

    // Starts from the served policy and changes the consents alone, so the second preview has 1
    // entry against 2 in the first.
    Policy changed = services.PolicyFor("Quiet");
    changed.consents = {"only one"};
    get_policy_manger()->set_policy("Quiet", changed);
    const QarvPolicyPreview other = second->get_policy_preview();
    EXPECT_EQ(other.consent_count, 1u);
    // Both previews point to the same array, and the later call refilled it. The first preview now
    // shows "only one" although its count still says 2, so consents must be read or copied before
    // the next preview is requested.
    EXPECT_EQ(first.consents, other.consents);
    EXPECT_STREQ(first.consents[0], "only one");
    release_collector(&second);
}

TEST_F(CollectorTest, NetworkSettingsReachTheProvider)
{
    collector = Register("Studio");
    collector->set_network_config("http://127.0.0.1:3128", "127.0.0.1", true);
    const ProviderConfig config = collector->get_provider()->get_config();
    EXPECT_EQ(config.proxy, "http://127.0.0.1:3128");
    EXPECT_EQ(config.no_proxy, "127.0.0.1");
    EXPECT_TRUE(config.no_default_proxy);
    // The proxy has to reach the policy state as well as the provider's own configuration.
    EXPECT_EQ(get_policy_manger()->get_policy_state("Studio").proxy, "http://127.0.0.1:3128");
    // Kept as a copy, since the reset makes the collector give a new user id.
    const std::string before = collector->get_user_id();
    EXPECT_TRUE(collector->reset_cached_ids());
    EXPECT_NE(collector->get_user_id(), before);
}

} // namespace
