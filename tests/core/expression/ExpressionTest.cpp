/*
 * Takes condition texts through the wrapper, from variables to verdict. Values go into a
 * MetaVariablesManager; Calculate looks up the names in the text, has the rewritten text evaluated
 * and returns whether that worked, and Result and GetErrorMessage then tell about that last call.
 * A false condition and a failed one both give a false Result, so only Calculate's return tells
 * them apart. The wrapper goes on reading the manager it was built with, so the manager is created
 * first and has to stay alive while conditions are calculated.
 */
#include "core/expression/Expression.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TableSearcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace BramoInstaller;
using Condition = BramoInstaller::Expression::Expression;
using MetaVariables::MetaVariablesManager;
using TestSupport::LogCapture;

namespace {

// A row holds a condition that can be evaluated: result is its truth value, not whether Calculate
// succeeds. Names left out of values count as unset.
struct ConditionCase
{
    const char* title;
    QHash<QString, QVariant> values;
    QString expression;
    bool result;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConditionCase; failures then show the title.
void PrintTo(const ConditionCase& c, std::ostream* os)
{
    *os << c.title;
}

class ConditionTable : public ::testing::TestWithParam<ConditionCase>
{
};

TEST_P(ConditionTable, Evaluates)
{
    const ConditionCase& c = GetParam();
    // A fresh manager for each row keeps the values of one row from setting a name that another
    // row needs unset.
    MetaVariablesManager environment;
    for (auto it = c.values.cbegin(); it != c.values.cend(); ++it) {
        environment.SetValue(it.key(), it.value());
    }
    Condition expression(environment);
    // This has to be an ASSERT: after a failed Calculate, Result is false, and a row that expects
    // false would seem to pass.
    ASSERT_TRUE(expression.Calculate(c.expression)) << expression.GetErrorMessage().toStdString();
    EXPECT_EQ(expression.Result(), c.result);
    EXPECT_EQ(expression.GetErrorMessage(), "");
}

const QString Linux = QStringLiteral("linux");

// A bare name enters the script as a boolean: the texts False, FALSE, 0 and the empty one give
// false, yes gives true. So "a+b == 2" holds for two texts "1" because true + true is 2, and "a>b"
// with b unset is true > false. A bracketed name keeps its type: 0.5 * 4 is 2, and [On] === true
// needs a real boolean. In "v == [v]" both sides are the text, since the boolean true == 'text'
// would be false. A text as the result is judged like a flag, so 'false' gives false.
INSTANTIATE_TEST_SUITE_P(
    Expression, ConditionTable,
    ::testing::Values(ConditionCase{"both set",
                                    {{"OperatingSystemType", Linux}, {"tools_IsInstalled", "1"}},
                                    "[OperatingSystemType] == 'linux' && tools_IsInstalled",
                                    true},
                      ConditionCase{"flag unset",
                                    {{"OperatingSystemType", Linux}},
                                    "[OperatingSystemType] == 'linux' && tools_IsInstalled",
                                    false},
                      ConditionCase{"other system",
                                    {{"OperatingSystemType", "windows"}, {"tools_IsInstalled", true}},
                                    "[OperatingSystemType] == 'linux' && tools_IsInstalled",
                                    false},
                      ConditionCase{"text False", {{"flag", "False"}}, "flag", false},
                      ConditionCase{"text FALSE", {{"flag", "FALSE"}}, "flag", false},
                      ConditionCase{"text 0", {{"flag", "0"}}, "flag", false},
                      ConditionCase{"empty text", {{"flag", QString("")}}, "flag", false},
                      ConditionCase{"text yes", {{"flag", "yes"}}, "flag", true},
                      ConditionCase{"number 0", {{"flag", 0}}, "flag", false},
                      ConditionCase{"number 7", {{"flag", 7}}, "flag", true},
                      ConditionCase{"bare name compares as boolean", {{"flag", "yes"}}, "flag == true", true},
                      // Adjacent names are both variables.
                      ConditionCase{"a>b", {{"a", "1"}}, "a>b", true},
                      ConditionCase{"a+b", {{"a", "1"}, {"b", "1"}}, "a+b == 2", true},
                      ConditionCase{"bracketed number", {{"Count", 5}}, "[Count] > 3 && [Count] < 6", true},
                      ConditionCase{"bracketed double", {{"Ratio", 0.5}}, "[Ratio] * 4 == 2", true},
                      ConditionCase{"bracketed bool", {{"On", true}}, "[On] === true", true},
                      ConditionCase{"unset bracketed is empty", {}, "[Missing] === ''", true},
                      ConditionCase{"bracketed wins over bare", {{"v", "text"}}, "v == [v]", true},
                      ConditionCase{"string result", {}, "'text'", true},
                      ConditionCase{"string result false", {}, "'false'", false},
                      ConditionCase{"number result 0", {}, "0", false}));

TEST(Expression, AnUndefinedResultFailsAllFiveAttempts)
{
    LogCapture log;
    MetaVariablesManager environment;
    Condition expression(environment);
    EXPECT_FALSE(expression.Calculate("void 0"));
    const QString reason = "<ExpressionQJS>: error: evaluation result is invalid.";
    EXPECT_EQ(expression.GetErrorMessage(), reason);
    EXPECT_FALSE(expression.Result());

    // Only the error lines count, and each is cut after "ERROR : ", which is 8 characters long, so
    // that whatever the log puts in front does not matter.
    QStringList failures;
    for (const QString& line : log.Lines()) {
        if (line.contains(" : ERROR : ")) {
            failures.append(line.mid(line.indexOf("ERROR : ") + 8));
        }
    }
    QStringList expected;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        expected.append(
            QStringLiteral(
                "<Expression> Compilation of expression \" void 0 \" failed after attempt %1. Reason: %2")
                .arg(attempt)
                .arg(reason));
    }
    // The last line has no attempt number, so six error lines are expected in all: five attempts
    // and the final verdict, in this order.
    expected.append(QStringLiteral("<Expression> Compilation of expression \" void 0 \" failed. Reason: ") +
                    reason);
    EXPECT_EQ(failures, expected);
}

TEST(Expression, ScriptErrorsAreReasons)
{
    MetaVariablesManager environment;
    Condition expression(environment);
    EXPECT_FALSE(expression.Calculate("a &&"));
    EXPECT_TRUE(expression.GetErrorMessage().startsWith("<ExpressionQJS>: error :SyntaxError"))
        << expression.GetErrorMessage().toStdString();
    // A name the discovery never sees (a property) is the engine's business.
    EXPECT_FALSE(expression.Calculate("a.b.c"));
    // A TypeError, not a ReferenceError, shows that a itself was defined: it is unset and so
    // false, false.b is undefined, and reading c of that throws.
    EXPECT_TRUE(expression.GetErrorMessage().startsWith("<ExpressionQJS>: error :TypeError"))
        << expression.GetErrorMessage().toStdString();
}

// The variables' scope wraps the condition, but the condition is still read as a text of its own: it
// cannot close the wrapper's block, and the global values the engine never lets a program change
// (undefined, NaN, Infinity) keep their meaning even though the discovery collects them as names.
TEST(Expression, AConditionIsReadOnItsOwnAndKeepsTheEnginesFixedGlobals)
{
    MetaVariablesManager environment;
    environment.SetValue("flag", "yes");
    Condition expression(environment);
    // Pasted raw between braces, the first text would read { 1 } ; { 2 }, a valid program. Read on
    // its own, each text has a closing brace without an opening one, which is a syntax error.
    for (const char* escape : {"1 } ; { 2", "flag }\n{ flag", "1 } with ({}) { 2"}) {
        EXPECT_FALSE(expression.Calculate(escape)) << escape;
        EXPECT_TRUE(expression.GetErrorMessage().startsWith("<ExpressionQJS>: error :SyntaxError"))
            << escape << ": " << expression.GetErrorMessage().toStdString();
    }

    // Were undefined treated as an unset bare name, it would become false and Calculate would
    // succeed; the failure shows that the engine's own value was used.
    EXPECT_FALSE(expression.Calculate("undefined"));
    EXPECT_EQ(expression.GetErrorMessage(), "<ExpressionQJS>: error: evaluation result is invalid.");

    // With false in place of the fixed globals each of the first three parts would turn false:
    // typeof would give 'boolean', false !== false is false, and so is false > 1. The flag at the
    // end shows that real variables still arrive.
    ASSERT_TRUE(
        expression.Calculate("typeof undefined === 'undefined' && NaN !== NaN && Infinity > 1 && flag"))
        << expression.GetErrorMessage().toStdString();
    EXPECT_TRUE(expression.Result());
}

TEST(Expression, UnsetVariablesWarnOncePerEvaluation)
{
    LogCapture log;
    MetaVariablesManager environment;
    Condition expression(environment);
    ASSERT_TRUE(expression.Calculate("!flag && [Name] == ''"));
    EXPECT_TRUE(expression.Result());
    EXPECT_EQ(log.Messages().count(
                  "<Expression> setVariablestoHandler: variable flag is not set, 'false' value will be used"),
              1);
    EXPECT_EQ(log.Messages().count(
                  "<Expression> setVariablestoHandler: variable Name is not set, empty string will be used"),
              1);
    // The logged text is the rewritten one: each bracket became a space, hence the two spaces on
    // either side of Name.
    EXPECT_TRUE(log.Contains("<Expression> Compilation of expression \" !flag &&  Name  == '' \""));
    EXPECT_TRUE(log.Contains("<Expression> Result of compilation is \" true \""));
}

TEST(Expression, AnEmptyTextEvaluatesThePreviousConditionWithFreshValues)
{
    MetaVariablesManager environment;
    auto searcher = std::make_shared<TestSupport::TableSearcher>(
        &environment, QStringList{"Selected"}, true, QHash<QString, QVariant>{{"Selected", true}});
    environment.AddSearcher(searcher);
    Condition expression(environment);
    ASSERT_TRUE(expression.Calculate("Selected"));
    EXPECT_TRUE(expression.Result());

    // The new table alone changes the source; ResetValues then drops what the manager holds, so
    // that the next Calculate asks the searcher again. The two calls expected below are one for
    // each Calculate.
    searcher->SetTable({{"Selected", false}});
    environment.ResetValues();
    ASSERT_TRUE(expression.Calculate(""));
    EXPECT_FALSE(expression.Result());
    EXPECT_EQ(searcher->Calls("Selected"), 2);
}

TEST(Expression, AnEmptyTextOnAFreshWrapperFails)
{
    LogCapture log;
    MetaVariablesManager environment;
    Condition expression(environment);
    EXPECT_FALSE(expression.Calculate(""));
    // These two accessor calls also write the log lines checked below, so they have to come before
    // those checks.
    EXPECT_EQ(expression.GetErrorMessage(), "");
    EXPECT_FALSE(expression.Result());
    EXPECT_TRUE(
        log.Contains("<Expression> resolveVariables: expression is empty string, finished processing"));
    EXPECT_TRUE(log.Contains("<Expression> GetErrorMessage: cannot get error message (internal expression "
                             "handler invalidated)"));
    EXPECT_TRUE(log.Contains("<Expression> Result: cannot get result value (internal expression handler "
                             "invalidated), default 'false' is returned"));
}

// Each thread evaluates on its own engine; many threads at once get their own answers.
TEST(Expression, ThreadsEvaluateOnTheirOwnEngines)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop counter is captured by value, as it changes while the threads run; wrong is
        // shared by reference and outlives them because they are joined below.
        threads.emplace_back([t, &wrong] {
            MetaVariablesManager environment;
            environment.SetValue("Thread", t);
            for (int i = 0; i < 50; ++i) {
                environment.SetValue("Round", i);
                Condition expression(environment);
                // For t = 2 and i = 7 the text is "[Thread] == 2 && [Round] == 7", true only with
                // this thread's own values. A failed evaluation and a false answer both count as
                // wrong, over 4 * 50 = 200 evaluations.
                if (!expression.Calculate(QStringLiteral("[Thread] == %1 && [Round] == %2").arg(t).arg(i)) ||
                    !expression.Result()) {
                    ++wrong;
                }
            }
        });
    }
    // The count is final only after every join, and destroying a thread that is still joinable
    // would terminate the process.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
