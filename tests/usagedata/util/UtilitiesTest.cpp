#include "util/DebugLog.h"
#include "util/Enumerations.h"
#include "util/Environment.h"
#include "util/Strings.h"
#include "util/TimePoint.h"

#include "tests/support/QarvSandbox.h"
#include "tests/support/noqt/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;

namespace {

TEST(QarvEnumerations, NamesAndValuesRoundTripAndUnknownsGiveTheCount)
{
    EXPECT_EQ(to_string(kCollectionLevelOptIn), "kCollectionLevelOptIn");
    EXPECT_EQ(to_string(kCollectionStateNoAction), "kCollectionStateNoAction");
    EXPECT_EQ(to_string(kCollectionPolicyPersonal), "kCollectionPolicyPersonal");
    EXPECT_EQ(to_string(kEndpointTypeTrace), "kEndpointTypeTrace");
    EXPECT_EQ(to_string(kIDRotationPolicyDaily), "kIDRotationPolicyDaily");
    EXPECT_EQ(to_string(kIDTrackingModeConsolidated), "kIDTrackingModeConsolidated");
    EXPECT_EQ(to_string(kPayloadTypeCustomMetric), "kPayloadTypeCustomMetric");
    EXPECT_EQ(to_string(static_cast<CollectionState>(4)), "");
    EXPECT_EQ(to_string(static_cast<CollectionState>(-1)), "");

    EXPECT_EQ(collection_level("kCollectionLevelOptIn"), 1);
    EXPECT_EQ(collection_level("kcollectionleveloptin"), 3);
    const struct
    {
        int unknown;
        int count;
    } counts[] = {{collection_policy("x"), 4}, {collection_state("x"), 4}, {id_rotation_policy("x"), 4},
                  {endpoint_type("x"), 2},     {id_tracking_mode("x"), 2}, {payload_type("x"), 2}};
    for (const auto& c : counts)
        EXPECT_EQ(c.unknown, c.count);
    for (int value = 0; value < 4; ++value)
        EXPECT_EQ(collection_state(to_string(static_cast<CollectionState>(value))), value);
}

TEST(QarvTimePoints, TextFormIsUtcWholeSecondsBothWays)
{
    EXPECT_EQ(time_to_string(TimePoint(Ticks(19000000))), "1970-01-01T00:00:01Z"); // 1.9 s
    EXPECT_EQ(time_to_string(TimePoint(std::chrono::seconds(1801007999))), "2027-01-26T23:59:59Z");
    EXPECT_EQ(string_to_time("2026-01-31T23:59:59Z"), TimePoint(std::chrono::seconds(1769903999)));
    EXPECT_EQ(time_to_string(string_to_time("2026-01-31T23:59:59Z")), "2026-01-31T23:59:59Z");
    EXPECT_EQ(string_to_time("yesterday"), TimePoint{});
    const auto now = now_in_seconds().time_since_epoch();
    EXPECT_EQ(now.count() % 10000000, 0);
}

TEST(QarvTimePoints, FileTimesAreSetAndReadInWholeSeconds)
{
    QarvSandbox sandbox;
    const std::string path = sandbox.Path("file");
    std::ofstream(path) << "x";
    ASSERT_TRUE(set_file_last_write_time(path, TimePoint(Ticks(17000000005LL))));
    EXPECT_EQ(get_file_last_write_time(path), TimePoint(std::chrono::seconds(1700)));
    EXPECT_FALSE(set_file_last_write_time(sandbox.Path("missing"), TimePoint{}));
    EXPECT_EQ(get_file_last_write_time(sandbox.Path("missing")), TimePoint{});
}

TEST(QarvDebugLog, LevelsUpToTheVariableAreWrittenWithItsName)
{
    QarvSandbox sandbox(2);
    debug_msg(1, "one");
    debug_msg(2, "two");
    debug_msg(3, "three");
    debug_printf(1, "%s-%d", "printf", 7);
    debug_printf(1, "%s", std::string(300, 'x').c_str());
    EXPECT_EQ(sandbox.Log(), "QARV_DEBUG: one\nQARV_DEBUG: two\nQARV_DEBUG: printf-7\nQARV_DEBUG: " +
                                 std::string(199, 'x') + "\n");

    sandbox.ClearLog();
    sandbox.Environment().Unset("QARV_DEBUG");
    debug_msg(1, "silent");
    EXPECT_EQ(sandbox.Log(), "");
}

TEST(QarvEnvironment, CollectorTypeAndSwitchesFollowTheirVariables)
{
    QarvSandbox sandbox(1);
    const struct
    {
        const char* value; // null: unset
        ProviderType type;
        bool invalid;
    } cases[] = {{nullptr, kProviderTypeOtlp, false},
                 {"otlp", kProviderTypeOtlp, false},
                 {"default", kProviderTypeOtlp, false},
                 {"ostream", kProviderTypeOstream, false},
                 {"OTLP", kProviderTypeOtlp, true}};
    for (const auto& c : cases) {
        sandbox.ClearLog();
        if (c.value)
            sandbox.Environment().Set("QARV_COLLECTOR", c.value);
        else
            sandbox.Environment().Unset("QARV_COLLECTOR");
        EXPECT_EQ(get_provider_type(), c.type);
        EXPECT_EQ(sandbox.Log().find("Invalid collector 'OTLP', using default") != std::string::npos,
                  c.invalid);
        EXPECT_NE(
            sandbox.Log().find("Selecting collector exporter based on environment variable QARV_COLLECTOR"),
            std::string::npos);
    }
    EXPECT_FALSE(get_null_socket_enabled());
    sandbox.Environment().Set("QARV_NULL_SOCKET", "2");
    EXPECT_TRUE(get_null_socket_enabled());
    sandbox.Environment().Set("QARV_NULL_COLLECTOR", "0");
    EXPECT_FALSE(get_null_collector_enabled());
    set_env("QARV_TEST_VARIABLE", "a=b");
    EXPECT_STREQ(std::getenv("QARV_TEST_VARIABLE"), "a=b");
    ::unsetenv("QARV_TEST_VARIABLE");
    EXPECT_EQ(qarv_version(), "1.0.0");
}

TEST(QarvStrings, CaseAndPlainNames)
{
    EXPECT_EQ(uppercase("Bramo 1.x"), "BRAMO 1.X");
    EXPECT_TRUE(contains_string_any_case("Intel(R) Xeon(R)", "xeon"));
    EXPECT_TRUE(contains_string_any_case("abc", ""));
    EXPECT_FALSE(contains_string_any_case("abc", "abcd"));
    EXPECT_TRUE(is_plain_name("Bramo Studio 2026"));
    EXPECT_TRUE(is_plain_name("p_client_id"));
    EXPECT_FALSE(is_plain_name("a\x7f"));
}

} // namespace
