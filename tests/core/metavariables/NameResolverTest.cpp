/*
 * Checks how names in square brackets are replaced inside texts, mainly through
 * MetaVariablesManager::ResolveAllNames. Values may hold markers themselves and are resolved in
 * turn, while unknown names and loops make the whole call fail. A failing call clears ok and gives
 * back its input unchanged, never a half-resolved text. A table of cases covers the results, and
 * the separate tests cover the warnings, a large input, lists and the variant that throws.
 */
#include "core/exception/CoreException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TableSearcher.h"

#include <gtest/gtest.h>

#include <memory>

using namespace BramoInstaller;
using MetaVariables::MetaVariablesManager;
using TestSupport::LogCapture;
using TestSupport::TableSearcher;

namespace {

// Both texts begin with the level because the loop test cuts each log line at that point before
// comparing.
const QString CannotResolveA =
    QStringLiteral("WARNING : <MetaVariablesManager> Cannot resolve variable 'A'. Resolving stops.");
const QString LoopingDetected = QStringLiteral("WARNING : <MetaVariablesManager> Looping detected!");

struct ResolutionCase
{
    const char* title;
    QHash<QString, QVariant> values;
    QString input;
    bool ok;
    QString output; // the input itself when resolution fails
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ResolutionCase. Failing cases are then shown by title instead of as raw bytes.
void PrintTo(const ResolutionCase& c, std::ostream* os)
{
    *os << c.title;
}

class ResolutionTable : public ::testing::TestWithParam<ResolutionCase>
{
};

TEST_P(ResolutionTable, ResolvesOrGivesBackTheInput)
{
    const ResolutionCase& c = GetParam();
    MetaVariablesManager environment;
    for (auto it = c.values.cbegin(); it != c.values.cend(); ++it) {
        // Values are stored with their markers, which are resolved only when a text is resolved.
        // The order in which the hash yields them therefore does not matter, even when A refers to
        // B.
        environment.SetValue(it.key(), it.value());
    }
    // Starts as the opposite of the expected result, so a call that forgets to set it fails the
    // test.
    bool ok = !c.ok;
    EXPECT_EQ(environment.ResolveAllNames(c.input, ok), c.ok ? c.output : c.input);
    EXPECT_EQ(ok, c.ok);
}

const QString X = QStringLiteral("x");

// In the twice-deep case A becomes [C]-[C] and then c-c, while B becomes c, giving c-c/c: meeting
// C several times is not a loop. A loop is a name met again while its own value is being resolved,
// as when A leads to 1[B] and B to 2[A]. Failing cases leave the output empty, since the input is
// compared instead.
INSTANTIATE_TEST_SUITE_P(
    MetaVariables, ResolutionTable,
    ::testing::Values(
        ResolutionCase{
            "no marker", {}, "plain text, no marker; [] neither", true, "plain text, no marker; [] neither"},
        ResolutionCase{"path", {{"A", "/opt/T"}}, "[A]/bin", true, "/opt/T/bin"},
        ResolutionCase{"every occurrence", {{"A", X}}, "[A] and [A]", true, "x and x"},
        ResolutionCase{"value with a marker", {{"A", "[B]"}, {"B", "y"}}, "[A]", true, "y"},
        ResolutionCase{"value resolved in its own scope", {{"A", X}, {"B", "[A]"}}, "[A] [B]", true, "x x"},
        ResolutionCase{"shared value twice deep",
                       {{"A", "[C]-[C]"}, {"B", "[C]"}, {"C", "c"}},
                       "[A]/[B]",
                       true,
                       "c-c/c"},
        ResolutionCase{"empty text is defined", {{"E", QString()}}, "<[E]>", true, "<>"},
        ResolutionCase{"number", {{"N", 42}}, "v[N]", true, "v42"},
        ResolutionCase{"case-sensitive names", {{"a", X}}, "before [A] after", false, {}},
        ResolutionCase{"unknown name", {{"A", X}}, "before [Nobody] after", false, {}},
        ResolutionCase{"unknown name inside a value", {{"A", "[Nobody]"}}, "[A]", false, {}},
        ResolutionCase{"two opening brackets", {{"A", X}}, "[[A]]", false, {}},
        ResolutionCase{"direct loop", {{"A", "[A]"}}, "[A]", false, {}},
        ResolutionCase{"loop through another", {{"A", "1[B]"}, {"B", "2[A]"}}, "go [A]", false, {}},
        // Inserted text is final: it is never joined with its neighbours into a new marker.
        ResolutionCase{"inserted bracket stays text", {{"A", "["}, {"B", "never"}}, "[A]B]", true, "[B]"}));

TEST(NameResolver, ALoopLogsBothWarningsAndGivesBackTheInput)
{
    LogCapture log;
    MetaVariablesManager environment;
    environment.SetValue("A", "[A]");
    bool ok = true;
    EXPECT_EQ(environment.ResolveAllNames("[A]", ok), "[A]");
    EXPECT_FALSE(ok);
    const QStringList lines = log.Lines();
    QStringList warnings;
    for (const QString& line : lines) {
        // Keeps warnings only and drops everything in the line before the level, so the comparison
        // depends on neither that prefix nor messages of other levels.
        if (line.contains(" : WARNING : ")) {
            warnings.append(line.mid(line.indexOf("WARNING : ")));
        }
    }
    // The order is part of the check: the warning about the name comes before the one about the
    // loop.
    EXPECT_EQ(warnings, QStringList({CannotResolveA, LoopingDetected}));
}

TEST(NameResolver, AnUnknownNameWarnsWithoutLoop)
{
    LogCapture log;
    MetaVariablesManager environment;
    bool ok = true;
    environment.ResolveAllNames("x [A] y", ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains("<MetaVariablesManager> Cannot resolve variable 'A'. Resolving stops."));
    EXPECT_FALSE(log.Contains("Looping detected!"));
    EXPECT_TRUE(log.Contains("<MetaVariablesManager> Resolving all names, Output text is 'x [A] y'"));
}

TEST(NameResolver, ATextWithoutMarkersLooksNothingUp)
{
    LogCapture log;
    MetaVariablesManager environment;
    bool ok = false;
    // The closing bracket stands before the opening one, so they form no marker and no variable
    // may be requested.
    EXPECT_EQ(environment.ResolveAllNames("a ] b [ c", ok), "a ] b [ c");
    EXPECT_TRUE(ok);
    EXPECT_FALSE(log.Contains("Requested value"));
}

// Thousands of markers sharing nested values resolve exactly, and one searcher run serves them all.
TEST(NameResolver, ALargeTemplateResolvesExactly)
{
    MetaVariablesManager environment;
    QStringList ids;
    QHash<QString, QVariant> table;
    QString input;
    QString expected;
    // The input holds 5000 markers over 1000 names, each used five times. For i = 1234 the marker
    // is [V234] and the expected piece is /opt/r/234. The table is filled in the first 1000 rounds
    // only, when i and the number in the name are the same.
    for (int i = 0; i < 5000; ++i) {
        const QString name = QStringLiteral("V%1").arg(i % 1000);
        if (i < 1000) {
            ids.append(name);
            table.insert(name, QStringLiteral("/opt/[Root]/%1").arg(i));
        }
        input += QStringLiteral("[%1];").arg(name);
        expected += QStringLiteral("/opt/r/%1;").arg(i % 1000);
    }
    // Every table value refers to Root, which the same searcher supplies. It is already stored
    // when the nested markers are resolved, so they need no second run.
    table.insert("Root", "r");
    ids.append("Root");
    auto searcher = std::make_shared<TableSearcher>(&environment, ids, false, table);
    environment.AddSearcher(searcher);

    bool ok = false;
    EXPECT_EQ(environment.ResolveAllNames(input, ok), expected);
    EXPECT_TRUE(ok);
    // The first request stores the whole table, so the searcher runs once in all.
    EXPECT_EQ(searcher->TotalCalls(), 1);
}

TEST(NameResolver, ListResolutionIsAllOrNothing)
{
    MetaVariablesManager environment;
    environment.SetValue("A", "a");
    // The first and third entries could be resolved, but the missing name in the middle makes the
    // whole list come back as it was, with [A]1 still unresolved.
    const QStringList input{"[A]1", "[Missing]", "[A]3"};
    bool ok = true;
    EXPECT_EQ(environment.ResolveAllNamesInList(input, ok), input);
    EXPECT_FALSE(ok);

    EXPECT_EQ(environment.ResolveAllNamesInList({"[A]1", "2[A]"}, ok), QStringList({"a1", "2a"}));
    EXPECT_TRUE(ok);

    // Set to false on purpose: an empty list counts as success and must turn it to true.
    ok = false;
    EXPECT_TRUE(environment.ResolveAllNamesInList({}, ok).isEmpty());
    EXPECT_TRUE(ok);
}

TEST(NameResolver, TemplatesThrowWhenTheyCannotResolve)
{
    auto environment = std::make_shared<MetaVariablesManager>();
    environment->SetValue("InstallDir", "/opt/T");
    EXPECT_EQ(MetaVariables::ResolveTemplate("[InstallDir]/bin", environment.get()), "/opt/T/bin");
    EXPECT_EQ(environment->ResolveAllNamesUnchecked("[Missing]/bin"), "[Missing]/bin");

    // The second round passes a null environment, which has to end in the same exception as an
    // unknown name. The cast gives both list entries one type, without which the loop could not
    // deduce it.
    for (MetaVariablesManager* target : {environment.get(), static_cast<MetaVariablesManager*>(nullptr)}) {
        try {
            MetaVariables::ResolveTemplate("[Missing]/bin", target);
            ADD_FAILURE() << "no exception";
        } catch (const Core::CoreException& exception) {
            EXPECT_EQ(exception.GetMessage(), "Variable resolution error in template '[Missing]/bin'.");
            EXPECT_EQ(exception.GetType(), 0);
        }
    }
}

} // namespace
