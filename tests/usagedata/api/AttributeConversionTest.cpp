/*
 * Checks the conversion between C attribute records and the typed AttributeMap in both directions.
 * The first test sends one record of each tag through gather_attribs and back through
 * unpack_attribs; the second feeds in duplicates, an unknown tag, a null key and empty input.
 * Unpacked records borrow their texts from the map, so the map has to outlive them.
 */
#include "api/AttributeConversion.h"

#include "tests/support/QarvSandbox.h"

#include <gtest/gtest.h>

using namespace BramoInstaller::Qarv;
using BramoInstaller::TestSupport::QarvSandbox;

namespace {

QarvAttrib record(const char* key, int32_t type)
{
    QarvAttrib r{};
    r.key = key;
    r.type = type;
    return r;
}

TEST(QarvAttributeConversion, EveryTagBecomesItsAlternativeAndBack)
{
    QarvAttrib records[7] = {record("s", 0),   record("u32", 1), record("i32", 2), record("u64", 3),
                             record("i64", 4), record("f", 5),   record("d", 6)};
    records[0].value.string_value = "text";
    // 4000000000 is above the int32_t maximum of 2147483647, so reading the wrong union member or
    // a signed type would show. The uint64_t value below is its type's maximum for the same
    // reason.
    records[1].value.uint32_value = 4000000000u;
    records[2].value.int32_value = -7;
    records[3].value.uint64_value = 18446744073709551615ull;
    records[4].value.int64_value = -5;
    records[5].value.float_value = 0.5f;
    records[6].value.double_value = 2.25;

    const AttributeMap map = gather_attribs(records, 7);
    const AttributeMap expected = {{"s", std::string("text")},
                                   {"u32", uint32_t{4000000000u}},
                                   {"i32", int32_t{-7}},
                                   {"u64", uint64_t{18446744073709551615ull}},
                                   {"i64", int64_t{-5}},
                                   {"f", 0.5f},
                                   {"d", 2.25}};
    EXPECT_EQ(map, expected);

    const std::vector<QarvAttrib> unpacked = unpack_attribs(map);
    // Fatal on a mismatch, because the lines below index into the vector.
    ASSERT_EQ(unpacked.size(), 7u);
    EXPECT_EQ(gather_attribs(unpacked.data(), 7), map);
    // Map order, pointing into the map's own texts.
    EXPECT_STREQ(unpacked[0].key, "d");
    EXPECT_EQ(unpacked[0].type, kQarvAttribDouble);
    // Keys sort as d, f, i32, i64, s, u32, u64, which puts "s" at index 4. Comparing addresses
    // rather than texts proves that nothing was copied.
    EXPECT_EQ(unpacked[4].key, map.find("s")->first.c_str());
    EXPECT_EQ(unpacked[4].value.string_value, std::get<std::string>(map.at("s")).c_str());
}

TEST(QarvAttributeConversion, TheLastOfANameWinsAndUnknownTagsAreDroppedWithAWarning)
{
    QarvSandbox sandbox(1);
    // Tag 7 is one past the last known tag, 6. The second "size" also changes the type, so the
    // result must hold an int32_t 2 and no trace of the uint32_t 1. The record with the null key
    // is left out.
    QarvAttrib records[4] = {record("size", 1), record("bad", 7), record("size", 2), record(nullptr, 1)};
    records[0].value.uint32_value = 1;
    records[2].value.int32_value = 2;
    const AttributeMap map = gather_attribs(records, 4);
    EXPECT_EQ(map, (AttributeMap{{"size", int32_t{2}}}));
    EXPECT_NE(sandbox.Log().find("QARV_DEBUG: WARNING: Invalid metric type: bad\n"), std::string::npos);

    EXPECT_TRUE(gather_attribs(nullptr, 0).empty());
    EXPECT_TRUE(gather_attribs(records, 0).empty());
}

} // namespace
