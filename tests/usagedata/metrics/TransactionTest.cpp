#include "metrics/Transaction.h"
#include "util/DebugLog.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace BramoInstaller::Qarv;

namespace {

DataPoint point(AttributeValue value, AttributeMap attribs, int64_t seconds)
{
    DataPoint p;
    p.value = std::move(value);
    p.attribs = std::move(attribs);
    p.start_time_unix_nano = TimePoint(std::chrono::seconds(seconds));
    p.time_unix_nano = TimePoint(std::chrono::seconds(seconds + 1));
    return p;
}

template <typename T> std::string text(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(QarvTransactions, SyntheticResourceAndReplacedMetrics)
{
    Transactions list;
    Transaction& added = add_synthetic(list, "Bramo Studio");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(added.attribs, (AttributeMap{{"service.name", std::string("Bramo Studio")},
                                           {"telemetry.sdk.language", std::string("cpp")},
                                           {"telemetry.sdk.name", std::string("opentelemetry")},
                                           {"telemetry.sdk.version", std::string("1.10.0")}}));
    EXPECT_TRUE(added.metrics.empty());

    added.add_metric("start", {point(uint32_t{1}, {}, 0), point(uint32_t{2}, {}, 0)});
    DataPoints& stored = added.add_metric("start", {point(3.5, {}, 0)});
    ASSERT_EQ(added.metrics.at("start").size(), 1u);
    EXPECT_EQ(&added.add_metric("start", stored), &stored);
    EXPECT_EQ(std::get<double>(added.metrics.at("start")[0].value), 3.5);

    Transaction moved = std::move(added);
    EXPECT_TRUE(added.attribs.empty());
    EXPECT_TRUE(added.metrics.empty());
    EXPECT_EQ(moved.metrics.size(), 1u);
}

TEST(QarvTransactions, EqualityIgnoresTimesButNotValuesLengthsOrAlternatives)
{
    const auto make = [](AttributeValue value, int64_t seconds, int points) {
        Transactions list;
        Transaction& t = add_synthetic(list, "s");
        t.add_metric(
            "m", DataPoints(static_cast<std::size_t>(points), point(value, {{"k", int32_t{1}}}, seconds)));
        return list;
    };
    EXPECT_TRUE(make(int32_t{1}, 0, 1) == make(int32_t{1}, 999, 1));
    EXPECT_FALSE(make(int32_t{1}, 0, 1) == make(int32_t{1}, 0, 2));
    EXPECT_FALSE(make(int32_t{1}, 0, 1) == make(uint32_t{1}, 0, 1));
    EXPECT_FALSE(make(int32_t{1}, 0, 1) == make(int32_t{2}, 0, 1));
    Transactions renamed = make(int32_t{1}, 0, 1);
    renamed[0].metrics["n"] = renamed[0].metrics["m"];
    renamed[0].metrics.erase("m");
    EXPECT_FALSE(make(int32_t{1}, 0, 1) == renamed);
    EXPECT_FALSE(make(int32_t{1}, 0, 1) == Transactions{});
}

TEST(QarvTransactions, TextFormIsIndentedByTheSharedCounter)
{
    EXPECT_EQ(text(AttributeMap{}), "{\n}");
    EXPECT_EQ(text(AttributeMap{{"a", int64_t{-5}}, {"b", std::string("x")}}), "{\n a: -5\n b: x\n}");

    Transaction transaction;
    transaction.attribs = {{"service.name", std::string("s")}};
    transaction.add_metric("m", {point(uint32_t{7}, {}, 1)});
    const std::string expected = "[\n"
                                 " {\n"
                                 "  attribs:\n"
                                 "  {\n"
                                 "   service.name: s\n"
                                 "  }\n"
                                 "  metrics:\n"
                                 "  {\n"
                                 "   m:\n"
                                 "   {\n"
                                 "    value: 7\n"
                                 "    start_time_unix_nano: 1970-01-01T00:00:01Z\n"
                                 "    time_unix_nano: 1970-01-01T00:00:02Z\n"
                                 "    attribs:\n"
                                 "    {\n"
                                 "    }\n"
                                 "   }\n"
                                 "  }\n"
                                 " }\n"
                                 "]";
    EXPECT_EQ(text(Transactions{transaction}), expected);
    EXPECT_EQ(tab(), "");
}

} // namespace
