/*
 * Checks the table of named sizes and the style sheet in which those names are replaced by pixel
 * values. RawSheet reads the sheet as compiled into the resources, while
 * StyleMetrics::LoadStyleSheet returns it with the values filled in. Comparing the two shows which
 * names the sheet uses and that none survives the substitution.
 */
#include "bootstrapper/ui/style/StyleMetrics.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace BramoInstaller::Bootstrapper::UI {
namespace {

// A resource that cannot be opened gives an empty string, which the caller must check, since an
// empty sheet would pass the searches for unwanted names.
QString RawSheet()
{
    QFile file(QStringLiteral(":/stylesheet.css"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The declarations of the first rule whose selector is exactly the given text.
QString Rule(const QString& sheet, const QString& selector)
{
    // The selector must begin a line and be followed by nothing but white space before the brace,
    // so a longer selector that contains it does not match. Group 2 is the text up to the first
    // closing brace; without a match it is empty.
    const QRegularExpression rule(QStringLiteral("(^|\\n)") + QRegularExpression::escape(selector) +
                                  QStringLiteral("\\s*\\{([^}]*)\\}"));
    return rule.match(sheet).captured(2);
}

TEST(StyleMetricsTest, TheTableHoldsItsFortyOneMetricsInNameOrderAndUnknownNamesAreZero)
{
    const QStringList names = StyleMetrics::Names();
    EXPECT_EQ(names.size(), 41);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    // The order is by character code, capitals before small letters: "buttoTextnSize" comes before
    // "buttonTextSize" because T sorts before n.
    EXPECT_EQ(names, sorted);
    // Two entries that differ by their spelling only.
    EXPECT_EQ(StyleMetrics::Value(QStringLiteral("buttoTextnSize")), 13);
    EXPECT_EQ(StyleMetrics::Value(QStringLiteral("buttonTextSize")), 14);
    EXPECT_EQ(StyleMetrics::Value(QStringLiteral("windowWidth")), 521);
    EXPECT_EQ(StyleMetrics::Value(QStringLiteral("nonexistentMetric")), 0);
    // Names are case-sensitive; a capital W makes this one unknown.
    EXPECT_EQ(StyleMetrics::Value(QStringLiteral("WindowWidth")), 0);
}

TEST(StyleMetricsTest, TheAppliedSheetGivesTheHeaderItsSizeAndKeepsNoMetricName)
{
    const QString raw = RawSheet();
    ASSERT_FALSE(raw.isEmpty()) << "the style sheet is not compiled in";
    const QString sheet = StyleMetrics::LoadStyleSheet();
    // In Qt style sheets a class in a namespace is written with -- in place of ::.
    const QString header = Rule(sheet, QStringLiteral("BramoInstaller--Bootstrapper--UI--HeaderWidget"));
    for (const QString& declaration :
         {QStringLiteral("min-width: 521px;"), QStringLiteral("max-width: 521px;"),
          QStringLiteral("min-height: 60px;"), QStringLiteral("max-height: 60px;")}) {
        EXPECT_TRUE(header.contains(declaration))
            << declaration.toStdString() << " in " << header.toStdString();
    }
    EXPECT_TRUE(Rule(sheet, QStringLiteral("BramoInstaller--Bootstrapper--UI--PageMainSection"))
                    .contains(QStringLiteral("max-height: 172px;")));
    for (const QString& name : StyleMetrics::Names()) {
        EXPECT_FALSE(sheet.contains(name)) << name.toStdString() << " left unreplaced";
    }
    // Each metric the sheet names stands as a word of its own, never as the start of a longer name
    // (which the substitution would break apart).
    int named = 0;
    for (const QString& name : StyleMetrics::Names()) {
        // A name such as windowWidth inside windowWidthMax would leave 521pxMax behind.
        const QRegularExpression inside(QStringLiteral("[A-Za-z0-9]") + name + QStringLiteral("|") + name +
                                        QStringLiteral("[A-Za-z0-9]"));
        EXPECT_FALSE(inside.match(raw).hasMatch()) << name.toStdString() << " inside a longer word";
        // Counts names that occur, not how often they occur.
        named += raw.contains(name) ? 1 : 0;
    }
    // Without this minimum, a sheet that names no metric would pass the loop above.
    EXPECT_GE(named, 30);
    // Nothing that looks like a size name is left for Qt to drop silently.
    const QRegularExpression leftover(QStringLiteral(":\\s*[a-z]+[A-Z][A-Za-z0-9]*\\s*;"));
    EXPECT_FALSE(leftover.match(sheet).hasMatch()) << leftover.match(sheet).captured(0).toStdString();
}

TEST(StyleMetricsTest, SubstitutionReplacesEveryOccurrence)
{
    EXPECT_EQ(StyleMetrics::Substitute(QStringLiteral("a { width: windowWidth; max-width: windowWidth }")),
              QStringLiteral("a { width: 521px; max-width: 521px }"));
    // The word stays as it is and does not become 0px, although Value gives 0 for a name it does
    // not know.
    EXPECT_EQ(StyleMetrics::Substitute(QStringLiteral("border: lineEditBorderWidth solid")),
              QStringLiteral("border: lineEditBorderWidth solid"));
}

} // namespace
} // namespace BramoInstaller::Bootstrapper::UI
