#include "core/strings/UserVisibleStringsBase.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QSet>

using BramoInstaller::Core::UserVisibleStringsBase;
using BramoInstaller::TestSupport::LogCapture;

namespace {

// Opens the protected checks, as a translation-file verifier derived from the base would.
struct Strings : UserVisibleStringsBase
{
    using UserVisibleStringsBase::getSdkLiterals;
    using UserVisibleStringsBase::hasValidPlaceMarkers;
    using UserVisibleStringsBase::isValidLiteral;
};

TEST(UserVisibleStringsBaseTest, SdkLiteralsAreDistinctValidKeys)
{
    LogCapture log;
    const QList<const char*> literals = Strings::getSdkLiterals();
    EXPECT_EQ(literals.size(), 150);
    QSet<QString> distinct;
    for (const char* literal : literals) {
        EXPECT_TRUE(Strings::isValidLiteral(literal)) << literal;
        distinct.insert(QString::fromUtf8(literal));
    }
    EXPECT_EQ(distinct.size(), literals.size());
    EXPECT_FALSE(distinct.contains(QString::fromUtf8(Strings::FixedPrereqWarningBriefInstallerLocation)));
    EXPECT_TRUE(distinct.contains(QString::fromUtf8(Strings::FinalizingInstallation)));
    EXPECT_EQ(QString::fromUtf8(literals.first()), QStringLiteral("[ApplicationErrorPackageConsistency]"));
    EXPECT_EQ(QString::fromUtf8(literals.last()),
              QStringLiteral("[PrerequisiteEmptyDirDescription|DirectoryName[%1]]"));
    EXPECT_TRUE(log.LeveledMessages().isEmpty());
}

struct LiteralCase
{
    const char* key;
    const char* error; // empty when the key is valid
};

void PrintTo(const LiteralCase& c, std::ostream* out)
{
    *out << '"' << (c.key ? c.key : "null") << '"';
}

class IsValidLiteralTest : public ::testing::TestWithParam<LiteralCase>
{
};

TEST_P(IsValidLiteralTest, ReportsTheFirstProblem)
{
    const LiteralCase& c = GetParam();
    LogCapture log;
    ASSERT_TRUE(log.IsOpen());
    const bool valid = Strings::isValidLiteral(c.key);
    EXPECT_EQ(valid, *c.error == '\0');
    const QStringList expected =
        valid ? QStringList() : QStringList{QStringLiteral("ERROR : ") + QString::fromUtf8(c.error)};
    EXPECT_EQ(log.LeveledMessages(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IsValidLiteralTest,
    ::testing::Values(
        LiteralCase{"[FinalizingInstallation]", ""},
        LiteralCase{"[VersionRangeExactRangeInclusive|MinimalVersion[%1]|MaximalVersion[%2]]", ""},
        LiteralCase{
            "[Key|A[%2]|B[%1]]",
            R"(UserVisibleStringsBase: Unexpected place marker in literal "[Key|A[%2]|B[%1]]": 2 retrieved, 1 expected)"},
        LiteralCase{
            "[Key|A[%1]|B[%3]]",
            R"(UserVisibleStringsBase: Unexpected place marker in literal "[Key|A[%1]|B[%3]]": 3 retrieved, 2 expected)"},
        LiteralCase{
            "FinalizingInstallation",
            R"(UserVisibleStringsBase: Invalid literal syntax with no match: "FinalizingInstallation")"},
        LiteralCase{"", R"(UserVisibleStringsBase: Invalid literal syntax with no match: "")"},
        LiteralCase{"[Key]x",
                    R"(UserVisibleStringsBase: Invalid literal syntax with error on position 5: "[Key]x")"},
        LiteralCase{
            "[Key|A[%1]",
            R"(UserVisibleStringsBase: Invalid literal syntax with error on position 10: "[Key|A[%1]")"},
        LiteralCase{
            "[Key|A[%123]]",
            R"(UserVisibleStringsBase: Invalid literal syntax with error on position 10: "[Key|A[%123]]")"},
        LiteralCase{
            "[Key With Blanks]",
            R"(UserVisibleStringsBase: Invalid literal syntax with error on position 4: "[Key With Blanks]")"},
        LiteralCase{nullptr, "UserVisibleStringsBase: Null literal."}));

struct MarkerCase
{
    const char* translation;
    const char* error; // empty when the translation fits the key
};

void PrintTo(const MarkerCase& c, std::ostream* out)
{
    *out << '"' << c.translation << '"';
}

class HasValidPlaceMarkersTest : public ::testing::TestWithParam<MarkerCase>
{
};

TEST_P(HasValidPlaceMarkersTest, NeedsEveryDeclaredMarkerAndNoOther)
{
    const MarkerCase& c = GetParam();
    LogCapture log;
    ASSERT_TRUE(log.IsOpen());
    const char* key = *c.translation == '3' ? Strings::FixedPrereqErrorDescrNotEnoughSpace
                                            : Strings::VersionRangeExactVersion;
    const bool valid = Strings::hasValidPlaceMarkers(key, QString::fromUtf8(c.translation + 1));
    EXPECT_EQ(valid, *c.error == '\0');
    const QStringList expected =
        valid ? QStringList() : QStringList{QStringLiteral("ERROR : ") + QString::fromUtf8(c.error)};
    EXPECT_EQ(log.LeveledMessages(), expected);
}

// The first character of each translation picks the key: '1' the one-marker version key, '3' the
// three-marker disk-space key.
INSTANTIATE_TEST_SUITE_P(
    Translations, HasValidPlaceMarkersTest,
    ::testing::Values(
        MarkerCase{"1version %1 (%1)", ""},
        MarkerCase{
            "1version %2",
            R"(UserVisibleStringsBase: String "version %2" has too big place marker '2' value for literal "[VersionRangeExactVersion|Version[%1]]")"},
        MarkerCase{"1version %0",
                   R"(UserVisibleStringsBase: String "version %0" has too small place marker value '0')"},
        MarkerCase{
            "1versión",
            R"(UserVisibleStringsBase: Marker '1' from literal "[VersionRangeExactVersion|Version[%1]]" is not found in the string "versión")"},
        MarkerCase{"3%3 needed, %2 free on %1", ""},
        MarkerCase{
            "3%1: %3 needed",
            R"(UserVisibleStringsBase: Marker '2' from literal "[FixedPrereqErrorDescrNotEnoughSpace|Drive[%1]|Available[%2]|Required[%3]]" is not found in the string "%1: %3 needed")"}));

TEST(UserVisibleStringsBaseTest, TranslateWithoutTranslationGivesTheKeyAndWarns)
{
    LogCapture log;
    ASSERT_TRUE(log.IsOpen());
    EXPECT_EQ(UserVisibleStringsBase::Translate(UserVisibleStringsBase::FinalizingInstallation),
              QStringLiteral("[FinalizingInstallation]"));
    EXPECT_EQ(
        log.LeveledMessages(),
        QStringList{
            R"(WARNING : UserVisibleStringsBase: No translation for literal "[FinalizingInstallation]" provided)"});
}

} // namespace
