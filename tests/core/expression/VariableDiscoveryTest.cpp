/*
 * Feeds condition texts to DiscoverVariables and compares the names it finds, split into bracketed
 * (string) and bare (boolean) ones, together with the text meant for the engine.
 */
#include "core/expression/VariableDiscovery.h"

#include <gtest/gtest.h>

using BramoInstaller::Expression::DiscoverVariables;

namespace {

// Names are expected in order of appearance and with repeats: "a && a && [a]" gives a once as a
// string name and twice as a boolean one.
struct DiscoveryCase
{
    QString expression;
    QStringList stringNames;
    QStringList booleanNames;
    QString engineText;
};

void PrintTo(const DiscoveryCase& c, std::ostream* os)
{
    *os << c.expression.toStdString();
}

class DiscoveryTable : public ::testing::TestWithParam<DiscoveryCase>
{
};

TEST_P(DiscoveryTable, SortsNamesByTheirNeighbours)
{
    const DiscoveryCase& c = GetParam();
    const auto found = DiscoverVariables(c.expression);
    EXPECT_EQ(QStringList(found.stringNames), c.stringNames);
    EXPECT_EQ(QStringList(found.booleanNames), c.booleanNames);
    EXPECT_EQ(found.engineText, c.engineText);
}

// Each bracket of a name becomes one space, so the text keeps its length: "[a]>[b]||c" turns into
// " a > b ||c". A quoted word such as 'linux' is no name, nor is the e5 in 1e5, but true and false
// are collected like other bare names.
INSTANTIATE_TEST_SUITE_P(
    Expression, DiscoveryTable,
    ::testing::Values(
        DiscoveryCase{"[OperatingSystemType] == 'linux' && tools_IsInstalled",
                      {"OperatingSystemType"},
                      {"tools_IsInstalled"},
                      " OperatingSystemType  == 'linux' && tools_IsInstalled"},
        // Neighbouring characters are looked at, not taken, so adjacent names are all found.
        DiscoveryCase{"a>b", {}, {"a", "b"}, "a>b"}, DiscoveryCase{"a+b", {}, {"a", "b"}, "a+b"},
        DiscoveryCase{"a,b", {}, {"a", "b"}, "a,b"},
        DiscoveryCase{"[a]>[b]||c", {"a", "b"}, {"c"}, " a > b ||c"},
        DiscoveryCase{"x == \"word\" || y != 'other'", {}, {"x", "y"}, "x == \"word\" || y != 'other'"},
        // Brackets inside a literal are rewritten too, and the name between them is a string variable.
        DiscoveryCase{"[v] == '[abc]'", {"v", "abc"}, {}, " v  == ' abc '"},
        DiscoveryCase{"1e5 > x1 && _p9", {}, {"x1", "_p9"}, "1e5 > x1 && _p9"},
        DiscoveryCase{"true && !false", {}, {"true", "false"}, "true && !false"},
        DiscoveryCase{"a && a && [a]", {"a"}, {"a", "a"}, "a && a &&  a "}, DiscoveryCase{"", {}, {}, ""}));

} // namespace
