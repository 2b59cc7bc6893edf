#include "core/expression/ExpressionQJS.h"
#include "core/expression/ScriptEngine.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using BramoInstaller::Expression::ExpressionQJS;
using BramoInstaller::Expression::ScriptEngine;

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

// What one condition may try on the engine that its thread's later conditions share, and a condition that
// tells whether the change is still there (true when it is not).
struct EngineChange
{
    const char* title;
    QString change;
    QString untouched;
};

void PrintTo(const EngineChange& c, std::ostream* os)
{
    *os << c.title;
}

class EngineChanges : public ::testing::TestWithParam<EngineChange>
{
};

// Whatever the change did, the next conditions on the thread see the engine as it was made: false stays
// false, a name nobody defined is still unknown, and the changed object is as before.
TEST_P(EngineChanges, TheNextConditionsSeeTheEngineAsItWasMade)
{
    const EngineChange& c = GetParam();
    EvaluateAlone(c.change);
    // A job the change queued (a promise's reaction) gets its chance to run.
    QCoreApplication::processEvents();
    EXPECT_EQ(EvaluateAlone("false"), false);
    EXPECT_EQ(EvaluateAlone("1 == 2"), false);
    ExpressionQJS unknown;
    unknown.Init("nobodyKnowsMe", {});
    EXPECT_FALSE(unknown.Evaluate()) << unknown.GetResult().toString().toStdString();
    EXPECT_TRUE(unknown.GetErrorMessage().startsWith("<ExpressionQJS>: error :ReferenceError"))
        << unknown.GetErrorMessage().toStdString();
    EXPECT_EQ(EvaluateAlone(c.untouched), true);
}

INSTANTIATE_TEST_SUITE_P(
    ExpressionQJS, EngineChanges,
    ::testing::Values(
        EngineChange{"an eval on Object's prototype",
                     "(({}).constructor.prototype.eval = function () { return true }, true)",
                     "!('eval' in {})"},
        EngineChange{"a text on Object's prototype", "(Object.prototype.__bramoConditionText = 'true', true)",
                     "!('__bramoConditionText' in {})"},
        EngineChange{"a name on Object's prototype", "(Object.prototype.nobodyKnowsMe = true, true)",
                     "!('nobodyKnowsMe' in {})"},
        EngineChange{
            "a getter on Object's prototype",
            "(Object.defineProperty(Object.prototype, 'nobodyKnowsMe', {get: function () { return true "
            "}}), true)",
            "!('nobodyKnowsMe' in {})"},
        EngineChange{"another prototype of the global object",
                     "(this.__proto__ = {nobodyKnowsMe: true, eval: function () { return true }}, true)",
                     "Object.getPrototypeOf(this) === Object.prototype"},
        EngineChange{"a hidden global", "(Object.defineProperty(this, 'nobodyKnowsMe', {value: true}), true)",
                     "!('nobodyKnowsMe' in this)"},
        EngineChange{"Array's join", "(Array.prototype.join = function () { return 'x' }, true)",
                     "[1, 2].join('-') === '1-2'"},
        EngineChange{"Function's call", "(Function.prototype.call = function () { return 7 }, true)",
                     "Math.max.call(null, 1, 2) === 2"},
        EngineChange{"String's indexOf", "(String.prototype.indexOf = function () { return 0 }, true)",
                     "'abc'.indexOf('c') === 2"},
        EngineChange{"Number's toFixed", "(Number.prototype.toFixed = function () { return 'x' }, true)",
                     "(1.25).toFixed(1) === '1.3' || (1.25).toFixed(1) === '1.2'"},
        EngineChange{"Boolean's toString", "(Boolean.prototype.toString = function () { return 'no' }, true)",
                     "String(true) === 'true' && true.toString() === 'true'"},
        EngineChange{"Math's max", "(Math.max = function () { return -1 }, true)", "Math.max(1, 2) === 2"},
        EngineChange{"JSON's stringify", "(JSON.stringify = function () { return '' }, true)",
                     "JSON.stringify([1]) === '[1]'"},
        EngineChange{"Object's keys", "(Object.keys = function () { return [1, 2, 3] }, true)",
                     "Object.keys({a: 1}).length === 1"},
        EngineChange{
            "an iterator's prototype",
            "(Object.getPrototypeOf([][Symbol.iterator]()).next = function () { return {done: true} }, "
            "true)",
            "Array.from([1, 2]).length === 2"},
        EngineChange{"RegExp's test", "(RegExp.prototype.test = function () { return true }, true)",
                     "!/a/.test('b')"},
        EngineChange{"Date's now", "(Date.now = function () { return 0 }, true)", "Date.now() > 0"},
        EngineChange{"Error's message", "(Error.prototype.message = 'changed', true)",
                     "new Error().message === ''"},
        EngineChange{"the global eval", "(eval = function () { return true }, true)", "eval('1 + 1') === 2"},
        EngineChange{"a global left by a later job",
                     "(Promise.resolve().then(function () { eval = function () { return true } }), true)",
                     "eval('1 + 1') === 2"},
        EngineChange{"a prototype changed by a later job",
                     "(Promise.resolve().then(function () { Object.prototype.nobodyKnowsMe = true }), true)",
                     "!('nobodyKnowsMe' in {})"},
        EngineChange{
            "the RegExp statics", "(/(leak)/.test('leak'), true)",
            "/x/.constructor.$1 !== 'leak' && RegExp.lastMatch !== 'leak' && RegExp.input !== 'leak'"},
        EngineChange{"a property of the evaluating function", "(eval('arguments.callee.leak = 1'), true)",
                     "eval('arguments.callee.leak') === undefined"},
        EngineChange{"the prototype of the evaluating function",
                     "(arguments.callee.prototype.leak = 1, true)",
                     "arguments.callee.prototype.leak === undefined"},
        EngineChange{"a symbol-keyed global", "(this.Reflect.set(this, this.Symbol.for('leak'), 1), true)",
                     "this[Symbol.for('leak')] === undefined"},
        EngineChange{"a changed attribute of a global",
                     "(this.Object.defineProperty(this, 'Math', {enumerable: true}), true)",
                     "Object.keys(this).indexOf('Math') < 0"},
        EngineChange{"a read-only global",
                     "(this.Object.defineProperty(this, 'Math', {writable: false}), true)",
                     "Object.getOwnPropertyDescriptor(this, 'Math').writable"},
        EngineChange{"Symbol.toPrimitive on the global",
                     "(this[this.Symbol.toPrimitive] = function () { return 'leak' }, true)",
                     "'' + this !== 'leak'"},
        EngineChange{"a global object that cannot be extended", "(this.Object.preventExtensions(this), true)",
                     "(this.n = 1, this.n === 1)"},
        EngineChange{"a frozen global object", "(this.Object.freeze(this), true)",
                     "(this.n = 1, this.n === 1)"}));

// Whatever a condition throws fails it, as an error does: a thrown true is never its result.
struct Thrown
{
    const char* title;
    QString text;
    QString reason;
};

void PrintTo(const Thrown& c, std::ostream* os)
{
    *os << c.title;
}

class ThrownValues : public ::testing::TestWithParam<Thrown>
{
};

TEST_P(ThrownValues, FailTheEvaluation)
{
    const Thrown& c = GetParam();
    ExpressionQJS handler;
    handler.Init(c.text, {});
    EXPECT_FALSE(handler.Evaluate()) << handler.GetResult().toString().toStdString();
    EXPECT_FALSE(handler.GetResult().isValid());
    EXPECT_EQ(handler.GetErrorMessage(), QStringLiteral("<ExpressionQJS>: error :") + c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    ExpressionQJS, ThrownValues,
    ::testing::Values(Thrown{"true", "(function () { throw true })()", "the condition threw true"},
                      Thrown{"a number", "throw 1", "the condition threw 1"},
                      Thrown{"a string", "(function () { throw 'true' })()", "the condition threw true"},
                      Thrown{"an object", "throw {result: true}", "the condition threw [object Object]"},
                      Thrown{"an Error", "(function () { throw new Error('thrown') })()", "Error: thrown"}));

// Ordinary conditions still work on the frozen built-ins.
TEST(ExpressionQJS, BuiltInsStillServeConditions)
{
    EXPECT_EQ(EvaluateAlone("/^1\\.(\\d+)$/.test(v) && v.split('.')[1] === '25' && parseFloat(v) > 1",
                            {{"v", QString("1.25")}}),
              true);
    EXPECT_EQ(EvaluateAlone("[3, 1, 2].sort().join() + JSON.stringify({a: [1]}) + Math.min(4, 5)"),
              "1,2,3{\"a\":[1]}4");
    EXPECT_EQ(
        EvaluateAlone("var o = {toString: function () { return 'own' }}; String(o) + new Error('m').message"),
        "ownm");
}

// A condition that never ends is stopped at the time limit and fails with a reason that names it; the
// thread evaluates on, and the same condition later fails at once.
TEST(ExpressionQJS, AConditionThatNeverEndsIsStoppedAndNamed)
{
    const QString endless = QStringLiteral("(function f() { while (true) {} })()");
    ExpressionQJS handler;
    handler.Init(endless, {});
    EXPECT_FALSE(handler.Evaluate());
    EXPECT_EQ(
        handler.GetErrorMessage(),
        QStringLiteral("<ExpressionQJS>: error :the evaluation of \" %1 \" did not end within %2 s and is "
                       "stopped")
            .arg(endless)
            .arg(ScriptEngine::TimeLimitSeconds));
    EXPECT_FALSE(handler.GetResult().isValid());
    EXPECT_EQ(EvaluateAlone("1 + 1"), 2);
    EXPECT_FALSE(handler.Evaluate());
    EXPECT_TRUE(handler.GetErrorMessage().contains(endless)) << handler.GetErrorMessage().toStdString();
}

// A job that a condition leaves queued runs nothing once the condition has ended, however long it would
// run: the thread's event loop goes on.
TEST(ExpressionQJS, AJobLeftQueuedNeverRuns)
{
    QThread thread;
    QObject onThread;
    onThread.moveToThread(&thread);
    thread.start();
    QVariant queued;
    QMetaObject::invokeMethod(
        &onThread,
        [&queued] {
            queued = EvaluateAlone("(Promise.resolve().then(function () { while (true) {} }), true)");
        },
        Qt::BlockingQueuedConnection);
    QVariant after;
    QMetaObject::invokeMethod(
        &onThread, [&after] { after = EvaluateAlone("1 + 1"); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    EXPECT_EQ(queued, true);
    EXPECT_EQ(after, 2);
}

// An interrupt of the run stops the conditions that run on every thread, however long they would run,
// and every later one fails at once. In a child of its own, as the interrupt lasts for the process.
TEST(ExpressionQJSDeathTest, AnInterruptStopsTheEvaluationsOfEveryThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<std::thread> threads;
            std::atomic<int> stopped{0};
            std::atomic<int> started{0};
            for (int i = 0; i < 3; ++i) {
                threads.emplace_back([i, &stopped, &started] {
                    ExpressionQJS handler;
                    handler.Init(QStringLiteral("(function f() { while (true) {} })(%1)").arg(i), {});
                    ++started;
                    if (!handler.Evaluate() && handler.GetErrorMessage().endsWith("the run is interrupted")) {
                        ++stopped;
                    }
                });
            }
            while (started.load() < 3) {
                std::this_thread::yield();
            }
            // A thread that has not reached its engine yet is refused all the same.
            ScriptEngine::InterruptAll();
            for (std::thread& thread : threads) {
                thread.join();
            }
            ExpressionQJS later;
            later.Init(QStringLiteral("true"), {});
            const bool refused = !later.Evaluate() && later.GetErrorMessage().contains("\" true \"");
            std::_Exit(stopped.load() == 3 && refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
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
