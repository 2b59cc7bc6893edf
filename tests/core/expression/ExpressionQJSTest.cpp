#include "core/expression/ExpressionQJS.h"

#include <gtest/gtest.h>

using BramoInstaller::Expression::ExpressionQJS;

namespace {

QVariant EvaluateAlone(const QString& text, const QHash<QString, QVariant>& variables = {})
{
    ExpressionQJS handler;
    handler.Init(text, variables);
    return handler.Evaluate() ? handler.GetResult() : QVariant();
}

TEST(ExpressionQJS, EvaluationsOnOneThreadDoNotSeeEachOther)
{
    EXPECT_EQ(EvaluateAlone("secret && (leaked = 5) == 5", {{"secret", true}}), true);
    EXPECT_EQ(EvaluateAlone("typeof secret + ',' + typeof leaked"), "undefined,undefined");
}

// The engine lists its built-in globals among the global object's properties; clearing leftovers must not
// take them, and a variable that shadows one lasts only for its own evaluation.
TEST(ExpressionQJS, BuiltInGlobalsSurviveEveryEvaluation)
{
    EXPECT_EQ(EvaluateAlone("Math.max(1, 2)"), 2);
    EXPECT_EQ(
        EvaluateAlone("Math === false && parseInt === 'p'", {{"Math", false}, {"parseInt", QString("p")}}),
        true);
    EXPECT_EQ(EvaluateAlone("Math.max(3, 4) + parseInt('5') + JSON.stringify([1])"), "9[1]");
}

// A condition may define globals or replace built-ins; the next one on the thread sees neither.
TEST(ExpressionQJS, ChangedGlobalsDoNotReachTheNextEvaluation)
{
    EXPECT_EQ(EvaluateAlone("Math = null; parseInt = 0; true"), true);
    EXPECT_EQ(EvaluateAlone("Math.max(1, 2) + parseInt('3')"), 5);
    EXPECT_EQ(EvaluateAlone("var kept = 2; kept * 3"), 6);
    EXPECT_EQ(EvaluateAlone("typeof kept"), "undefined");
    EXPECT_EQ(EvaluateAlone("this.Math === Math"), true);
}

// Found by fuzzing: thousands of conditions on one thread, each with variables of its own and some leaving
// globals behind, used to end in a crash inside the engine's collector once the leftovers were deleted.
TEST(ExpressionQJS, ManyEvaluationsWithChangingVariablesStaySound)
{
    for (int i = 0; i < 3000; ++i) {
        const QString name = QStringLiteral("v%1").arg(i % 97);
        const QString text =
            i % 3 == 0 ? QStringLiteral("g%1 = %2 + ' '.repeat(%3); %2 >= 0").arg(i).arg(name).arg(i % 50)
                       : QStringLiteral("%1 == %2 && typeof g%3 == 'undefined'").arg(name).arg(i).arg(i - 1);
        ASSERT_EQ(EvaluateAlone(text, {{name, i}, {QStringLiteral("s%1").arg(i), QString(i % 200, 'x')}}),
                  true)
            << text.toStdString();
    }
}

TEST(ExpressionQJS, ConvertsValuesByType)
{
    const QHash<QString, QVariant> variables{
        {"b", true}, {"i", 3}, {"d", 1.5}, {"s", QString("x")}, {"other", QStringList{"y"}}};
    EXPECT_EQ(EvaluateAlone("[typeof b, typeof i, typeof d, typeof s, typeof other].join()", variables),
              "boolean,number,number,string,undefined");
}

TEST(ExpressionQJS, AccessorsAndFailures)
{
    ExpressionQJS handler;
    EXPECT_FALSE(handler.Evaluate());
    EXPECT_EQ(handler.GetErrorMessage(), "");
    EXPECT_FALSE(handler.GetResult().isValid());

    handler.Init("x + 1", {{"x", 1}});
    handler.SetVariable("y", 2);
    EXPECT_TRUE(handler.HasVariable("y"));
    EXPECT_FALSE(handler.GetVariable("z").isValid());
    EXPECT_EQ(handler.GetVariables().size(), 2);
    ASSERT_TRUE(handler.Evaluate());
    EXPECT_EQ(handler.GetResult().toInt(), 2);

    handler.SetExpression("nobody");
    EXPECT_FALSE(handler.Evaluate());
    EXPECT_TRUE(handler.GetErrorMessage().startsWith("<ExpressionQJS>: error :ReferenceError"))
        << handler.GetErrorMessage().toStdString();
    EXPECT_FALSE(handler.GetResult().isValid());

    handler.SetExpression("y * 2");
    ASSERT_TRUE(handler.Evaluate());
    EXPECT_EQ(handler.GetResult().toInt(), 4);
    EXPECT_EQ(handler.GetErrorMessage(), "");
}

} // namespace
