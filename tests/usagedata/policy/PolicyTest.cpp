#include "policy/Policies.h"

#include "tests/support/QarvSandbox.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;
using nlohmann::json;

namespace {

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const TimePoint kNow = TimePoint(std::chrono::seconds(1800000000));

class PolicyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        set_clock_for_testing([] { return kNow; });
    }

    static Policy Valid(const std::string& product, const std::string& jurisdiction)
    {
        Policy policy = Policy::create(product, "http://127.0.0.1:9/v1/metrics", kEndpointTypeMetric,
                                       jurisdiction, "DE", "privacy", std::chrono::hours(1));
        policy.consents = {"first", "second"};
        policy.fields = {{"start", kCollectionPolicyGeneric}};
        return policy;
    }
    static std::string Text(json document) { return document.dump(); }
    static json Minimal()
    {
        return {{"status", "valid"},
                {"product", "Studio"},
                {"jurisdiction", "any"},
                {"country_code", ""},
                {"endpoint_url", "http://127.0.0.1:9/v1/metrics"},
                {"issued_on", "2027-01-15T08:00:00Z"},
                {"expires_on", "2027-01-15T09:00:00Z"}};
    }

    QarvSandbox sandbox{1};
};

TEST_F(PolicyTest, ValidityHoldsFromIssueUntilExpiryAndNeedsProductJurisdictionAndEndpoint)
{
    Policy policy = Valid("Studio", "any");
    policy.status = "revoked";
    const struct
    {
        const char* what;
        std::function<void(Policy&)> change;
        bool valid;
        const char* line;
    } cases[] = {
        {"as created", [](Policy&) {}, true, nullptr},
        {"issued this second", [](Policy& p) { p.issued_on = kNow; }, true, nullptr},
        {"issued next second", [](Policy& p) { p.issued_on = kNow + std::chrono::seconds(1); }, false,
         "Invalid Policy: This policy issued on '2027-01-15T08:00:01Z'"},
        {"expires this second", [](Policy& p) { p.expires_on = kNow; }, false,
         "Invalid Policy: This policy expires on '2027-01-15T08:00:00Z'"},
        {"no product", [](Policy& p) { p.product.clear(); }, false, "Invalid Policy: Product name undefined"},
        {"no jurisdiction", [](Policy& p) { p.jurisdiction.clear(); }, false,
         "Invalid Policy: Jurisdiction  undefined"},
        {"no endpoint", [](Policy& p) { p.endpoint_url.clear(); }, false,
         "Invalid Policy: Endpoint Url undefined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sandbox.ClearLog();
        Policy changed = policy;
        c.change(changed);
        EXPECT_EQ(static_cast<bool>(changed), c.valid);
        if (c.line) {
            EXPECT_NE(sandbox.Log().find(c.line), std::string::npos) << sandbox.Log();
        }
    }
    EXPECT_FALSE(Policy());
    EXPECT_FALSE(Policy::get_invalid());
}

TEST_F(PolicyTest, DocumentsThatHoldNoPolicyGiveTheInvalidOne)
{
    json two = {{"result", json::array({Minimal(), Minimal()})}};
    two["result"][1]["product"] = "Other";
    EXPECT_EQ(Policy::from_json_string(two.dump()).product, "Studio");
    for (const char* text : {"", R"({"result":[]})", R"({"result":null})", "{}", "[]", "null", "{not json"})
        EXPECT_EQ(Policy::from_json_string(text), Policy::get_invalid()) << text;
    EXPECT_NE(sandbox.Log().find("from_json_string :"), std::string::npos);
    EXPECT_THROW(Policy::from_json_string(R"({"result":{}})"), std::exception);
    json noProduct = Minimal();
    noProduct.erase("product");
    EXPECT_THROW(Policy::from_json_string(noProduct.dump()), std::exception);
    json numberStatus = Minimal();
    numberStatus["status"] = 1;
    EXPECT_THROW(Policy::from_json_string(numberStatus.dump()), json::type_error);
}

TEST_F(PolicyTest, EnumeratedMembersTakeNumbersAndBooleansAndDefaultOtherwise)
{
    const struct
    {
        const char* key;
        json value; // null: leave the key out
        int expected;
        const char* line;
    } cases[] = {
        {"consent_level", nullptr, kCollectionLevelOptUnknown,
         "field 'consent_level' missing using default kCollectionLevelOptUnknown"},
        {"opt_in", "2", kCollectionPolicyNothing,
         "field 'opt_in' is not an integer and therefore invalid, using default kCollectionPolicyNothing"},
        {"opt_in", 2.9, 2, nullptr},
        {"opt_in", -2.9, -2, nullptr},
        {"opt_out", true, 1, nullptr},
        {"collection_state", 9, 9, nullptr},
        {"collection_state", 1e12, 2147483647, nullptr},
        {"id_rotation_policy", nullptr, kIDRotationPolicyMonthly,
         "field 'id_rotation_policy' missing using default kIDRotationPolicyMonthly"},
        {"endpoint_type", json::array(), kEndpointTypeMetric,
         "field 'endpoint_type' is not an integer and therefore invalid, using default kEndpointTypeMetric"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        sandbox.ClearLog();
        json document = Minimal();
        if (!c.value.is_null())
            document[c.key] = c.value;
        const Policy policy = Policy::from_json_string(document.dump());
        const std::map<std::string, int> read = {{"consent_level", policy.consent_level},
                                                 {"opt_in", policy.opt_in},
                                                 {"opt_out", policy.opt_out},
                                                 {"collection_state", policy.collection_state},
                                                 {"id_rotation_policy", policy.id_rotation_policy},
                                                 {"endpoint_type", policy.endpoint_type}};
        EXPECT_EQ(read.at(c.key), c.expected);
        if (c.line) {
            EXPECT_NE(sandbox.Log().find(c.line), std::string::npos) << sandbox.Log();
        }
    }
    json nine = Minimal();
    nine["collection_state"] = 9;
    EXPECT_NE(Policy::from_json_string(nine.dump()).to_pretty_string().find("\t  collection_state: \n"),
              std::string::npos);
}

TEST_F(PolicyTest, FieldsAndConsentsSkipEmptyEntries)
{
    json document = Minimal();
    document["fields"] =
        json::parse(R"([{"name":"a","policy":3},{"name":"","policy":1},{"name":"a","policy":1}])");
    document["consents"] = json::parse(R"([null,"",{}])");
    Policy policy = Policy::from_json_string(document.dump());
    EXPECT_EQ(policy.fields,
              (std::unordered_map<std::string, CollectionPolicy>{{"a", kCollectionPolicyGeneric}}));
    EXPECT_EQ(policy.consents, std::vector<std::string>{""});
    const std::string log = sandbox.Log();
    EXPECT_NE(log.find("metric names must have non-empty string, entry omitted"), std::string::npos);
    EXPECT_EQ(occurrences(log, "Empty consent string, entry omitted"), 2);

    sandbox.ClearLog();
    document["fields"] = json::object();
    document["consents"] = "single";
    policy = Policy::from_json_string(document.dump());
    EXPECT_TRUE(policy.fields.empty());
    EXPECT_EQ(policy.consents, std::vector<std::string>{"single"});
    EXPECT_NE(sandbox.Log().find("Warning: the 'fields' entry is not an array, this will be omitted."),
              std::string::npos);
    document["consents"] = json::array({1});
    EXPECT_THROW(Policy::from_json_string(document.dump()), json::type_error);
}

TEST_F(PolicyTest, JsonTextRoundTripsWithSortedKeysAndOptionalLists)
{
    const Policy full = Valid("Studio", "any");
    const std::string text = full.to_json_string();
    EXPECT_EQ(text.rfind(R"({"collection_state":3,"consent_level":0,"consents":["first","second"],)", 0), 0u)
        << text;
    EXPECT_NE(text.find(R"("fields":[{"name":"start","policy":1}])"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 17), R"("status":"valid"})");
    EXPECT_EQ(Policy::from_json_string(text), full);

    Policy bare = full;
    bare.consents.clear();
    bare.fields.clear();
    bare.issued_on += Ticks(1234567); // below a second: lost in the text
    const std::string bareText = bare.to_json_string();
    EXPECT_EQ(bareText.find("consents"), std::string::npos);
    EXPECT_EQ(bareText.find("fields"), std::string::npos);
    Policy back = Policy::from_json_string(bareText);
    EXPECT_EQ(back.issued_on, kNow);
    back.issued_on = bare.issued_on;
    EXPECT_EQ(back, bare);
}

TEST_F(PolicyTest, ListsAreWrittenOnePolicyALineAndReadUntilTheFirstBadElement)
{
    const Policies two = {Valid("A", "US"), Valid("B", "EU")};
    const std::string text = two.to_json_string();
    EXPECT_EQ(text, "[\n" + two.front().to_json_string() + ",\n" + two.back().to_json_string() + "]\n");
    EXPECT_EQ(Policies::from_json_string(text), two);
    EXPECT_EQ(Policies().to_json_string(), "[\n]\n");

    const std::string withNumber =
        "[" + two.front().to_json_string() + ",42," + two.back().to_json_string() + "]";
    const Policies read = Policies::from_json_string(withNumber);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front().product, "A");
    const std::string log = sandbox.Log();
    EXPECT_EQ(occurrences(log, "multiple_from_json_string Error :"), 1);
}

TEST_F(PolicyTest, MergeRemoveAndEndpoints)
{
    const Policies mine = {Valid("X", "US")};
    const Policies other = {Valid("X", "EU"), Valid("Y", "US"), Valid("Z", "DE")};
    const Policies merged = mine.merge(other);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Policy& p : merged)
        pairs.emplace_back(p.product, p.jurisdiction);
    EXPECT_EQ(pairs,
              (std::vector<std::pair<std::string, std::string>>{{"X", "US"}, {"X", "US"}, {"Z", "DE"}}));

    Policies list = {Valid("X", "US"), Valid("X", "EU"), Valid("Y", "US")};
    list.set_endpoint_url("http://127.0.0.1:1/");
    EXPECT_EQ(list.back().endpoint_url, "http://127.0.0.1:1/");
    EXPECT_EQ(list.remove("X", ""), 2u);
    EXPECT_EQ(list.size(), 1u);
    list.push_back(Valid("Q", "US"));
    EXPECT_EQ(list.remove("", ""), 2u);
    EXPECT_TRUE(list.empty());
}

TEST_F(PolicyTest, FilesAreReplacedWholeAndLinksOrFoldersAreRefused)
{
    const std::string path = sandbox.Path("Studio");
    const Policy policy = Valid("Studio", "any");
    ASSERT_TRUE(policy.save(path));
    EXPECT_EQ(Policy::open(path), policy);
    const Policies list = {policy, Valid("Other", "US")};
    ASSERT_TRUE(list.save(sandbox.Path("list")));
    EXPECT_EQ(Policies::open(sandbox.Path("list")), list);

    const std::string target = sandbox.Path("target");
    std::ofstream(target) << "keep";
    ASSERT_EQ(::symlink(target.c_str(), sandbox.Path("link").c_str()), 0);
    ASSERT_EQ(::mkdir(sandbox.Path("folder").c_str(), 0700), 0);
    for (const std::string& refused : {sandbox.Path("link"), sandbox.Path("folder"), std::string()}) {
        EXPECT_FALSE(policy.save(refused));
        EXPECT_FALSE(list.save(refused));
        EXPECT_EQ(Policy::open(refused), Policy());
        EXPECT_TRUE(Policies::open(refused).empty());
    }
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    EXPECT_EQ(Policy::open(sandbox.Path("missing")), Policy());

    // No temporary file is left beside the ones written.
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.Path(""))) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.rfind("Studio.", 0), 0u) << name;
        EXPECT_NE(name.rfind("list.", 0), 0u) << name;
    }
    std::ofstream(path, std::ios::trunc) << "{ not json";
    EXPECT_EQ(Policy::open(path), Policy::get_invalid());
}

TEST_F(PolicyTest, AllPossiblePoliciesCoverEveryCombination)
{
    const Policies all = get_all_possible_policies("Studio", "http://127.0.0.1:9/v1/metrics", {});
    ASSERT_EQ(all.size(), 2048u);
    EXPECT_EQ(all.front().jurisdiction, "jurisdiction_0");
    EXPECT_EQ(all.back().jurisdiction, "jurisdiction_2047");
    EXPECT_EQ(all.back().privacy_text, "license_text2047");
    EXPECT_EQ(all.back().collection_state, 3);
    EXPECT_EQ(all.back().endpoint_type, 1);
    for (const Policy& policy : all)
        ASSERT_TRUE(policy);
}

} // namespace
