/*
 * Checks Version from its text form through to its ordering. Tables of accepted and rejected texts
 * drive the parsing tests, and FailureOf turns a thrown LogicErrorException into a plain string so
 * that messages can be compared exactly. The ordering tests work on two levels: example chains fix
 * the concrete order, and a triple loop over mixed versions checks the general laws that sorting
 * relies on. The last table covers conversion from Eclipse version texts.
 */
#include "core/version/Version.h"
#include "core/exception/LogicErrorException.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QStringList>

#include <functional>
#include <vector>

using BramoInstaller::Core::LogicErrorException;
using BramoInstaller::Core::Version;

namespace {

/// The message of the LogicErrorException that the call throws; an empty text when it throws nothing.
QString FailureOf(const std::function<void()>& call)
{
    // Catches LogicErrorException and nothing else, so an exception of another type still fails
    // the test. An exception with an empty message would look the same as no exception.
    try {
        call();
    } catch (const LogicErrorException& e) {
        return e.GetMessage();
    }
    return QString();
}

struct ParseCase
{
    const char* text;
    // Parts missing from the text are expected as 0: "5" gives 5, 0, 0, 0.
    int major, minor, update, build;
    const char* release;
    const char* metadata;
    // Follows the written form, not the numbers: "1.02" has the minor number 2 but prints as
    // "1.02", and "5" gains no zeros.
    const char* printed;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class VersionParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(VersionParseTest, KeepsValuesAndWrittenTexts)
{
    const ParseCase& c = GetParam();
    const Version version{QString::fromUtf8(c.text)};
    EXPECT_EQ(version.GetMajor(), c.major);
    EXPECT_EQ(version.GetMinor(), c.minor);
    EXPECT_EQ(version.GetUpdate(), c.update);
    EXPECT_EQ(version.GetBuild(), c.build);
    EXPECT_EQ(version.GetRelease(), QString::fromUtf8(c.release));
    EXPECT_EQ(version.GetMetaData(), QString::fromUtf8(c.metadata));
    EXPECT_EQ(version.ToString(), QString::fromUtf8(c.printed));
}

// Whitespace is dropped even between the parts, so " 1. 2 \t.3" becomes 1.2.3. The first hyphen
// starts the release and later ones belong to it: "1.0-rc-1" has the release "rc-1". A plus sign
// starts the metadata, with or without a release before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, VersionParseTest,
    ::testing::Values(
        ParseCase{"5", 5, 0, 0, 0, "", "", "5"}, ParseCase{"1.02", 1, 2, 0, 0, "", "", "1.02"},
        ParseCase{" 1. 2 \t.3", 1, 2, 3, 0, "", "", "1.2.3"}, ParseCase{"007.1", 7, 1, 0, 0, "", "", "007.1"},
        ParseCase{"1.2.3.4-beta.1+build.5", 1, 2, 3, 4, "beta.1", "build.5", "1.2.3.4-beta.1+build.5"},
        ParseCase{"1.0-rc-1", 1, 0, 0, 0, "rc-1", "", "1.0-rc-1"},
        ParseCase{"1.0+exp.sha.5114f85", 1, 0, 0, 0, "", "exp.sha.5114f85", "1.0+exp.sha.5114f85"},
        ParseCase{"2147483647.2147483647.2147483647.2147483647", 2147483647, 2147483647, 2147483647,
                  2147483647, "", "", "2147483647.2147483647.2147483647.2147483647"}));

struct FailureCase
{
    const char* text;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class VersionParseFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(VersionParseFailureTest, ThrowsWithTheCleanedText)
{
    const FailureCase& c = GetParam();
    // The message quotes the text after whitespace removal: "1 .0-" is reported as "1.0-".
    EXPECT_EQ(FailureOf([&] { Version{QString::fromUtf8(c.text)}; }), QString::fromUtf8(c.message));
}

// 2147483648 is one more than the largest int. It has the form of a version and fails only at the
// conversion, so its message names the number rather than the format.
INSTANTIATE_TEST_SUITE_P(
    Texts, VersionParseFailureTest,
    ::testing::Values(FailureCase{"", "Incorrect version format: "},
                      FailureCase{"1.2.3.4.5", "Incorrect version format: 1.2.3.4.5"},
                      FailureCase{"v1.0", "Incorrect version format: v1.0"},
                      FailureCase{"1 .0-", "Incorrect version format: 1.0-"},
                      FailureCase{"1.0-alpha..1", "Incorrect version format: 1.0-alpha..1"},
                      FailureCase{"1.0+", "Incorrect version format: 1.0+"},
                      FailureCase{"2147483648", "Failed to convert '2147483648' to integer."},
                      FailureCase{"1.99999999999", "Failed to convert '99999999999' to integer."}));

TEST(VersionTest, NumericConstructorsWriteTheGivenNumbersOnly)
{
    EXPECT_EQ(Version(5, QString(), QString()).ToString(), QStringLiteral("5"));
    // The spaces around the release are removed before it is stored.
    EXPECT_EQ(Version(1, 2, QStringLiteral(" rc.1 "), QString()).ToString(), QStringLiteral("1.2-rc.1"));
    EXPECT_EQ(Version(1, 2, 3, QString(), QStringLiteral("b7")).ToString(), QStringLiteral("1.2.3+b7"));
    EXPECT_EQ(Version(1, 2, 3, 4, QStringLiteral("beta.1"), QString()).ToString(),
              QStringLiteral("1.2.3.4-beta.1"));
}

TEST(VersionTest, NumericConstructorsRejectNegativeNumbersBeforeTheRelease)
{
    // Both the number and the release are invalid here; the expected message shows that the
    // numbers are checked first.
    EXPECT_EQ(FailureOf([] { Version(1, -1, QStringLiteral("bad!"), QString()); }),
              QStringLiteral("Incorrect version format, version component can not be negative"));
    // The inner space is gone from the message too, so the release is cleaned before its format is
    // checked.
    EXPECT_EQ(FailureOf([] { Version(1, 2, QStringLiteral("bad !"), QString()); }),
              QStringLiteral("Incorrect release version component format: bad!"));
    EXPECT_EQ(FailureOf([] { Version(1, 2, QString(), QStringLiteral("a..b")); }),
              QStringLiteral("Incorrect metadata version component format: a..b"));
}

TEST(VersionTest, DefaultIsMinimalAndBelowTheVersionZero)
{
    const Version minimal;
    const Version zero(QStringLiteral("0"));
    EXPECT_EQ(minimal.ToString(), QStringLiteral("0.0.0.0-0"));
    EXPECT_TRUE(minimal.IsMinimal());
    EXPECT_TRUE(minimal.IsNull());
    EXPECT_FALSE(zero.IsMinimal());
    EXPECT_TRUE(zero.IsNull());
    EXPECT_TRUE(minimal < zero);
    EXPECT_FALSE(Version(QStringLiteral("0.0.1")).IsNull());
    // Numeric release parts compare by value, so "00" counts as "0".
    EXPECT_TRUE(Version(QStringLiteral("0-00")).IsMinimal());
}

TEST(VersionTest, MaximalIgnoresReleaseAndMetadata)
{
    EXPECT_TRUE(Version(QStringLiteral("2147483647.2147483647.2147483647.2147483647-rc+x")).IsMaximal());
    // The missing fourth number counts as 0, so three largest numbers are not enough.
    EXPECT_FALSE(Version(QStringLiteral("2147483647.2147483647.2147483647")).IsMaximal());
}

TEST(VersionTest, EqualVersionsKeepTheirOwnTexts)
{
    const Version shortForm(QStringLiteral("1.0"));
    const Version longForm(QStringLiteral("1.0.0.0"));
    // Equality works on values with missing parts as 0, while the printed text stays as written.
    // Code that needs one spelling per version cannot rely on operator==.
    EXPECT_TRUE(shortForm == longForm);
    EXPECT_EQ(shortForm.ToString(), QStringLiteral("1.0"));
    EXPECT_EQ(longForm.ToString(), QStringLiteral("1.0.0.0"));
    // The short form has at most two numbers, drops the release and does not pad a lone number.
    EXPECT_EQ(Version(QStringLiteral("1.2.3-rc")).ToShortString(), QStringLiteral("1.2"));
    EXPECT_EQ(Version(QStringLiteral("4")).ToShortString(), QStringLiteral("4"));
}

TEST(VersionTest, MetadataDoesNotOrder)
{
    const Version first(QStringLiteral("1.0+build.5"));
    const Version second(QStringLiteral("1.0+other"));
    // Differing metadata leaves two versions equal, and neither may be less than the other, or
    // equality and order would disagree.
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first < second);
    EXPECT_FALSE(second < first);
}

// Each chain is in ascending order; an inner list holds versions that compare equal.
const std::vector<std::vector<std::vector<const char*>>> ascendingChains = {
    {{"1.0-0"},
     {"1.0-1"},
     {"1.0-alpha"},
     {"1.0-alpha.1"},
     {"1.0-alpha.beta"},
     {"1.0-beta"},
     {"1.0", "1.0.0", "1.0.0.0"},
     {"1.0.0.1"},
     {"1.1"}},
    {{"1.0-rc.1"}, {"1.0-rc.1.1"}, {"1.0-rc.2"}, {"1.0"}},
    {{"1.0-1", "1.0-01"}, {"1.0-2"}, {"1.0-10", "1.0-010"}, {"1.0-A"}, {"1.0-a"}},
    {{"1.0-alpha.1", "1.0-alpha.01", "1.0-alpha.001"}, {"1.0-alpha.1.beta"}, {"1.0-alpha.2"}},
};

// Tries the six operators, with the ordering ones in both directions, so that none can drift apart
// from the others.
void ExpectOrder(const Version& lower, const Version& higher, const QString& context)
{
    // Adds the compared pair to any failure reported in this function; the line numbers alone
    // would not tell which pair failed.
    SCOPED_TRACE(context.toStdString());
    EXPECT_TRUE(lower < higher);
    EXPECT_TRUE(lower <= higher);
    EXPECT_TRUE(higher > lower);
    EXPECT_TRUE(higher >= lower);
    EXPECT_TRUE(lower != higher);
    EXPECT_FALSE(higher < lower);
    EXPECT_FALSE(higher <= lower);
    EXPECT_FALSE(lower > higher);
    EXPECT_FALSE(lower >= higher);
    EXPECT_FALSE(lower == higher);
}

// For equal versions the strict operators must be false and the inclusive ones true.
void ExpectEqual(const Version& first, const Version& second, const QString& context)
{
    SCOPED_TRACE(context.toStdString());
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first != second);
    EXPECT_FALSE(first < second);
    EXPECT_FALSE(first > second);
    EXPECT_TRUE(first <= second);
    EXPECT_TRUE(first >= second);
}

TEST(VersionTest, ExampleChainsAreAscending)
{
    for (const auto& chain : ascendingChains) {
        for (size_t i = 0; i < chain.size(); ++i) {
            // Compares distant members of a chain as well as neighbours, since an order that is
            // not transitive could be right for neighbours alone. Pairs with i greater than j are
            // skipped because they also occur with the roles swapped.
            for (size_t j = 0; j < chain.size(); ++j) {
                for (const char* a : chain[i]) {
                    for (const char* b : chain[j]) {
                        const QString context = QStringLiteral("%1 vs %2").arg(a, b);
                        const Version first{QString::fromUtf8(a)};
                        const Version second{QString::fromUtf8(b)};
                        if (i < j) {
                            ExpectOrder(first, second, context);
                        } else if (i == j) {
                            // Covers each spelling against the others in its group and against
                            // itself.
                            ExpectEqual(first, second, context);
                        }
                    }
                }
            }
        }
    }
}

// Sorting and picking the newest version need a strict weak order: irreflexive, transitive, and with
// "neither is less" an equivalence that agrees with operator==.
TEST(VersionTest, OrderIsAStrictWeakOrderConsistentWithEquality)
{
    // Mixes equal spellings (1 and 1.0, 1.0-0 and 1.0-00), metadata, a release that starts with a
    // hyphen and a numeric release part too large for an int. These are places where a comparison
    // can easily become inconsistent.
    const QStringList texts = {
        "1",     "1.0",       "1.0-0",    "1.0-00",   "1.0-1",      "1.0-01", "1.0-2", "1.0-10",
        "1.0-a", "1.0-a.1",   "1.0-a.01", "1.0-a.b",  "1.0-a.1.0",  "1.0--1", "1.0-B", "1.0-99999999999",
        "1.0.1", "0.0.0.0-0", "0",        "1.0+meta", "1.0-1+meta", "1.0-a-b"};
    std::vector<Version> versions;
    for (const QString& text : texts) {
        versions.emplace_back(text);
    }
    for (const Version& a : versions) {
        EXPECT_FALSE(a < a) << a.ToString().toStdString();
        for (const Version& b : versions) {
            // Two versions are equivalent when neither is less, which must be exactly when
            // operator== holds.
            const bool equivalent = !(a < b) && !(b < a);
            EXPECT_EQ(equivalent, a == b) << a.ToString().toStdString() << " " << b.ToString().toStdString();
            // With 22 texts this visits 10648 triples, few enough to try them all.
            for (const Version& c : versions) {
                if (a < b && b < c) {
                    EXPECT_TRUE(a < c) << a.ToString().toStdString() << " < " << c.ToString().toStdString();
                }
            }
        }
    }
}

struct EclipseCase
{
    const char* text;
    // Empty in rows that expect a failure.
    const char* printed;
    const char* failure;
};

void PrintTo(const EclipseCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class EclipseVersionTest : public ::testing::TestWithParam<EclipseCase>
{
};

TEST_P(EclipseVersionTest, ConvertsUpToThreeNumbersAndAQualifier)
{
    const EclipseCase& c = GetParam();
    QString printed;
    // The assignment happens only if the conversion returns, so after an exception the printed
    // text is still empty, as the failure rows expect.
    const QString failure = FailureOf(
        [&] { printed = Version::ConvertFromEclipseVersion(QString::fromUtf8(c.text)).ToString(); });
    EXPECT_EQ(failure, QString::fromUtf8(c.failure));
    EXPECT_EQ(printed, QString::fromUtf8(c.printed));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EclipseVersionTest,
    ::testing::Values(EclipseCase{"4.2.1.qualifier-1200", "4.2.1-qualifier-1200", ""},
                      EclipseCase{"1.2.3.4", "1.2.3-4", ""}, EclipseCase{"2.0.0.a_b", "2.0.0-a.b", ""},
                      EclipseCase{"4..7", "4.7", ""}, EclipseCase{"3.v2020", "3-v2020", ""},
                      EclipseCase{"abc", "", "Incorrect version format: abc"},
                      EclipseCase{"3.x+y", "", "Incorrect release version component format: x+y"},
                      EclipseCase{"-1.2", "",
                                  "Incorrect version format, version component can not be "
                                  "negative"}));

} // namespace
