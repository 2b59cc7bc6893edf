/*
 * Checks how a version range is read from text, built from two bounds, printed, compared and
 * matched against versions. Most of the work is table driven: a row holds the range text and
 * either the exact exception message or the expected bounds and probe versions, and one
 * parameterized test body runs it. The single tests cover what text alone cannot show, such as the
 * default range, the null range and construction from versions. A second table fixes the sentence
 * key chosen for a range's shape. ExpectMatches is shared by both styles, so the compact probe
 * strings mean the same throughout.
 */
#include "core/version/VersionRange.h"
#include "core/exception/LogicErrorException.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QStringList>

using BramoInstaller::Core::LogicErrorException;
using BramoInstaller::Core::Version;
using BramoInstaller::Core::VersionRange;

namespace {

/// "1.0:1,2.0:0": each version with whether the range must match it.
void ExpectMatches(const VersionRange& range, const char* probes)
{
    // Empty pieces are skipped, so a trailing comma is harmless and an empty probe string checks
    // nothing.
    for (const QString& probe : QString::fromUtf8(probes).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A probe needs its colon, because parts[1] is read without a check. For "2.0-rc:1" the
        // parts are the version 2.0-rc and the expectation "1".
        const QStringList parts = probe.split(QLatin1Char(':'));
        // Any mark other than "1" counts as "must not match", so a mistyped mark turns into a
        // negative expectation.
        EXPECT_EQ(range.MatchRange(Version(parts[0])), parts[1] == QLatin1String("1"))
            << range.ToString().toStdString() << " with " << parts[0].toStdString();
    }
}

// One row of the range table: either the failure message or the bounds, the text form and versions
// inside and outside.
struct RangeCase
{
    const char* text;
    // Empty for a range that must be accepted; otherwise the complete message, compared exactly.
    const char* failure;
    // Compared as a version, not as text, so another spelling of an equal version would pass too.
    const char* minimal;
    const char* maximal;
    bool minimalIncluded;
    bool maximalIncluded;
    // Can differ from the input: "[ 1.0 , 2.0 ]" must print as "[1.0,2.0]".
    const char* printed;
    const char* probes;
};

// GoogleTest finds this overload by the argument's type and shows the range text for a row;
// without it the struct would be dumped as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class VersionRangeTableTest : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(VersionRangeTableTest, ReadsTheTextAsTheTableSays)
{
    const RangeCase& c = GetParam();
    if (*c.failure != '\0') {
        try {
            VersionRange{QString::fromUtf8(c.text)};
            // Reached only when the constructor returned normally. An exception of another type
            // passes the handler below and is reported by GoogleTest itself.
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const LogicErrorException& e) {
            EXPECT_EQ(e.GetMessage(), QString::fromUtf8(c.failure));
        }
        // Rows that expect a failure carry empty bounds, and an empty text is not a valid version,
        // so going on would throw while building the expected values.
        return;
    }
    const VersionRange range{QString::fromUtf8(c.text)};
    EXPECT_TRUE(range.GetMinimalVersion() == Version(QString::fromUtf8(c.minimal)));
    EXPECT_TRUE(range.GetMaximalVersion() == Version(QString::fromUtf8(c.maximal)));
    EXPECT_EQ(range.IsMinimalVersionIncluded(), c.minimalIncluded);
    EXPECT_EQ(range.IsMaximalVersionIncluded(), c.maximalIncluded);
    EXPECT_EQ(range.ToString(), QString::fromUtf8(c.printed));
    ExpectMatches(range, c.probes);
}

// The largest 32-bit signed integer in all four places. It is the value an open upper bound
// reports, as in the "[1.0,)" row.
constexpr const char* maximal = "2147483647.2147483647.2147483647.2147483647";

// Fills the fields that the test never reads once a failure message is present.
RangeCase Failing(const char* text, const char* failure)
{
    return RangeCase{text, failure, "", "", false, false, "", ""};
}

INSTANTIATE_TEST_SUITE_P(
    Table, VersionRangeTableTest,
    ::testing::Values(
        RangeCase{"[1.0,2.0)", "", "1.0", "2.0", true, false, "[1.0,2.0)",
                  "0.9:0,1.0:1,1.5:1,2.0-rc:1,2.0:0"},
        RangeCase{"(1.0,2.0]", "", "1.0", "2.0", false, true, "(1.0,2.0]", "1.0:0,1.0.0.1:1,2.0:1,2.0.1:0"},
        RangeCase{"[1.2.3]", "", "1.2.3", "1.2.3", true, true, "[1.2.3]",
                  "1.2.3:1,1.2.3.0:1,1.2.2:0,1.2.4:0"},
        RangeCase{"[ 1.0 , 2.0 ]", "", "1.0", "2.0", true, true, "[1.0,2.0]", "1.0:1,2.0:1,2.0.1:0,0.9:0"},
        RangeCase{"[1.0,)", "", "1.0", maximal, true, false, "[1.0,)", "1.0:1,99.0:1,0.9:0"},
        RangeCase{"(,2.0]", "", "0.0.0.0-0", "2.0", false, true, "(,2.0]", "0.0.0.0-0:1,2.0:1,2.1:0"},
        RangeCase{"[0.0.0.0-0,2147483647.2147483647.2147483647.2147483647]", "", "0.0.0.0-0", maximal, true,
                  true, "[0.0.0.0-0,2147483647.2147483647.2147483647.2147483647]", "0.0.0.0-0:1,0:1,5.1:1"},
        Failing("1.0", "Incorrect version range format: 1.0"),
        Failing("(1.0)", "Invalid version range format, version range specified incorrectly: 1.0"),
        Failing("(,)", "Invalid version range format, version range specified incorrectly: ,"),
        Failing("[,2.0]", "Invalid version range format, minimal version included, but not defined: ,2.0"),
        Failing("[1.0,]", "Invalid version range format, maximal version included, but not defined: 1.0,"),
        Failing("[2.0,1.0]",
                "Invalid version range format, minimal version is greater than maximal version: 2.0,1.0"),
        Failing("[1.0,1.0)",
                "Invalid version range format, minimal version is equal to maximal version, but not "
                "both bounds are included: 1.0,1.0"),
        Failing("[1.0,a]", "Incorrect version range format: [1.0,a]"),
        Failing("[2147483648]", "Failed to convert '2147483648' to integer."),
        // Two versions written without a comma still have the shape of a range; the version then fails.
        Failing("[1.2.3.45.6]", "Incorrect version format: 1.2.3.45.6"),
        Failing("[1.2.3.4.5]", "Incorrect version range format: [1.2.3.4.5]"),
        Failing("[1.0,2.0,3.0]", "Incorrect version range format: [1.0,2.0,3.0]"),
        Failing("[1.0-,2.0]", "Incorrect version range format: [1.0-,2.0]")));

TEST(VersionRangeTest, DefaultRangeMatchesEveryVersion)
{
    const VersionRange range;
    EXPECT_EQ(range.ToString(), QStringLiteral("[0.0.0.0-0,2147483647.2147483647.2147483647.2147483647]"));
    EXPECT_TRUE(range.IsMatchAnyVersion());
    EXPECT_FALSE(range.IsNull());
    ExpectMatches(range, "0.0.0.0-0:1,0:1,1.0-alpha:1,2147483647.2147483647.2147483647.2147483647:1");
}

TEST(VersionRangeTest, NullRangeMatchesNothing)
{
    const VersionRange range = VersionRange::GetNull();
    EXPECT_TRUE(range.IsNull());
    EXPECT_FALSE(range.IsMatchAnyVersion());
    EXPECT_EQ(range.ToString(), QStringLiteral("(,0.0.0.0-0)"));
    ExpectMatches(range, "0.0.0.0-0:0,0:0,1.0:0,2147483647.2147483647.2147483647.2147483647:0");
}

// A range read with an open bound forgets it when made null; otherwise the open bound would keep
// matching nearly every version.
TEST(VersionRangeTest, SetToNullForgetsOpenBounds)
{
    // Covers an open upper bound with the minimum included and excluded, and an open lower bound.
    for (const char* text : {"[1.0,)", "(,2.0)", "(1.0,)"}) {
        VersionRange range{QString::fromUtf8(text)};
        range.SetToNull();
        EXPECT_TRUE(range.IsNull()) << text;
        EXPECT_TRUE(range == VersionRange::GetNull()) << text;
        EXPECT_EQ(range.ToString(), QStringLiteral("(,0.0.0.0-0)")) << text;
        // The last probe has the release text "-1". Read as a negative number it would sort below
        // 0 and slip under the null range's upper bound, so it must be refused as well.
        ExpectMatches(range, "0.0.0.0-0:0,0:0,1.0:0,5.0:0,0.0.0.0--1:0");
    }
}

TEST(VersionRangeTest, OpenLowerBoundAdmitsTheMinimalVersion)
{
    ExpectMatches(VersionRange(QStringLiteral("(,2.0)")), "0.0.0.0-0:1,1.9:1,2.0:0");
}

TEST(VersionRangeTest, MatchVersionRangeNeedsOneMatchingRange)
{
    const Version version(QStringLiteral("1.5"));
    // An empty list means no match, not "no restriction".
    EXPECT_FALSE(VersionRange::MatchVersionRange(version, {}));
    EXPECT_FALSE(VersionRange::MatchVersionRange(version, {VersionRange(QStringLiteral("[2.0,)"))}));
    // The first range rejects 1.5 and the second accepts it through its included upper bound, so
    // one hit anywhere in the list is enough.
    EXPECT_TRUE(VersionRange::MatchVersionRange(
        version, {VersionRange(QStringLiteral("[2.0,)")), VersionRange(QStringLiteral("(1.0,1.5]"))}));
}

TEST(VersionRangeTest, ConstructorFromBoundsChecksTheirOrder)
{
    const Version one(QStringLiteral("1.0"));
    const Version two(QStringLiteral("2.0"));
    EXPECT_EQ(VersionRange(one, two, true, false).ToString(), QStringLiteral("[1.0,2.0)"));
    // Equal bounds print in the short form with a single version.
    EXPECT_EQ(VersionRange(one, one, true, true).ToString(), QStringLiteral("[1.0]"));
    try {
        // The bounds arrive as versions, so the expected messages end without the quoted range
        // text that the parsing errors append.
        VersionRange(two, one, true, true);
        ADD_FAILURE() << "no exception";
    } catch (const LogicErrorException& e) {
        EXPECT_EQ(
            e.GetMessage(),
            QStringLiteral("Invalid version range format, minimal version is greater than maximal version"));
    }
    try {
        VersionRange(one, one, false, true);
        ADD_FAILURE() << "no exception";
    } catch (const LogicErrorException& e) {
        EXPECT_EQ(e.GetMessage(),
                  QStringLiteral("Invalid version range format, minimal version is equal to maximal "
                                 "version, but not both bounds are included"));
    }
}

TEST(VersionRangeTest, EqualityIgnoresWhetherABoundWasWritten)
{
    const VersionRange open(QStringLiteral("[1.0,)"));
    // Spells out what "[1.0,)" implies: the largest version as an excluded bound. The minimum is
    // written 1.0.0, which equals 1.0 but keeps its own text.
    const VersionRange explicitBounds(Version(QStringLiteral("1.0.0")), VersionRange::MaximalVersion(), true,
                                      false);
    EXPECT_TRUE(open == explicitBounds);
    EXPECT_TRUE(open != VersionRange(QStringLiteral("(1.0,)")));
    // An excluded largest version prints as an open bound even when it was passed explicitly.
    EXPECT_EQ(explicitBounds.ToString(), QStringLiteral("[1.0.0,)"));
}

struct SentenceCase
{
    // An empty text selects the null range, which the test gets from GetNull rather than by
    // parsing.
    const char* range;
    const char* sentence;
};

void PrintTo(const SentenceCase& c, std::ostream* out)
{
    *out << '"' << c.range << '"';
}

class VersionRangeSentenceTest : public ::testing::TestWithParam<SentenceCase>
{
};

// No translation file is installed here, so each sentence is its key with the bounds filled in.
TEST_P(VersionRangeSentenceTest, PicksTheKeyForTheShape)
{
    const SentenceCase& c = GetParam();
    const VersionRange range =
        *c.range == '\0' ? VersionRange::GetNull() : VersionRange(QString::fromUtf8(c.range));
    EXPECT_EQ(range.ToHumanReadableString(), QString::fromUtf8(c.sentence));
}

// The key depends on which bounds are open and which are included. An expected text lists the key
// and then the named bounds: "(,2.0]" names only MaximalVersion, because its lower bound is open.
// The null range gives an empty sentence.
INSTANTIATE_TEST_SUITE_P(
    Shapes, VersionRangeSentenceTest,
    ::testing::Values(
        SentenceCase{"[1.2.3]", "[VersionRangeExactVersion|Version[1.2.3]]"},
        SentenceCase{"(,2.0]", "[VersionRangeMaximalVersionInclusive|MaximalVersion[2.0]]"},
        SentenceCase{"(,2.0)", "[VersionRangeMaximalVersionExclusive|MaximalVersion[2.0]]"},
        SentenceCase{"[1.0,)", "[VersionRangeMinimalVersionInclusive|MinimalVersion[1.0]]"},
        SentenceCase{"[1.0,2.0]",
                     "[VersionRangeExactRangeInclusive|MinimalVersion[1.0]|MaximalVersion[2.0]]"},
        SentenceCase{"(1.0,)", "[VersionRangeMinimalVersionExclusive|MinimalVersion[1.0]]"},
        SentenceCase{"(1.0,2.0)",
                     "[VersionRangeExactRangeExclusive|MinimalVersion[1.0]|MaximalVersion[2.0]]"},
        SentenceCase{"[1.0,2.0)", "[VersionRangeExactRangeMinimalVersionInclusiveMaximalVersionExclusive|"
                                  "MinimalVersion[1.0]|MaximalVersion[2.0]]"},
        SentenceCase{"(1.0,2.0]", "[VersionRangeExactRangeMinimalVersionExclusiveMaximalVersionInclusive|"
                                  "MinimalVersion[1.0]|MaximalVersion[2.0]]"},
        SentenceCase{"", ""}));

} // namespace
