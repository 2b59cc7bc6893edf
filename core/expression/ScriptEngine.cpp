// The linked JavaScript engine. A program that loads the engine on first use defines ScriptEngine::Get
// itself, and this file stays out of it.
#include "core/expression/ScriptEngine.h"

#include "core/expression/EvaluationWatch.h"

#include <QJSEngine>
#include <QJSValue>
#include <QSet>

#include <chrono>
#include <memory>

namespace BramoInstaller::Expression {

namespace {

constexpr std::chrono::seconds TimeLimit{ScriptEngine::TimeLimitSeconds};

// The names under which the evaluator receives the variables' scope and the condition's text.
const QString scopeParameter = QStringLiteral("__bramoConditionScope");
const QString textParameter = QStringLiteral("__bramoConditionText");

// The condition's text is handed to a direct eval inside the variables' scope, so it is read as a program
// of its own: it cannot close the scope's block and go on outside it. A function rather than globals
// carries scope and text, so no condition can leave a text of its own for the next one there. It answers
// whether the text gave a value or threw one, and the value: a thrown true is a failure, never a result.
// A failed match first clears what the last match left in RegExp ($1, lastMatch, input), as on a new
// engine. The function and its prototype are frozen: the text reaches them as arguments.callee.
const QString evaluatorSource = QStringLiteral(R"((function () {
    var evaluator = function (%1, %2) {
        /a/.exec('');
        try {
            with (%1) return [true, eval(%2)];
        } catch (thrown) {
            return [false, thrown];
        }
    };
    Object.freeze(evaluator.prototype);
    return Object.freeze(evaluator);
})())")
                                    .arg(scopeParameter, textParameter);

// Whether the global object is as the engine made it: its prototype, that it can be extended, and each of
// its own properties (symbol keys too) in the same order with the same value or accessors and the same
// attributes. It reads descriptors only, so nothing a condition left there (a getter, a
// Symbol.toPrimitive) runs, and only the frozen built-ins it took when it was made.
const QString globalCheckSource = QStringLiteral(R"((function (global) {
    'use strict';
    var ownKeys = Reflect.ownKeys, describe = Object.getOwnPropertyDescriptor, same = Object.is;
    var prototypeOf = Object.getPrototypeOf, isExtensible = Object.isExtensible;
    var fields = ['value', 'get', 'set', 'writable', 'enumerable', 'configurable'];
    var prototype = prototypeOf(global), keys = ownKeys(global), properties = [];
    for (var i = 0; i < keys.length; ++i) {
        properties.push(describe(global, keys[i]));
    }
    return function () {
        if (prototypeOf(global) !== prototype || !isExtensible(global)) {
            return false;
        }
        var now = ownKeys(global);
        if (now.length !== keys.length) {
            return false;
        }
        for (var k = 0; k < now.length; ++k) {
            if (now[k] !== keys[k]) {
                return false;
            }
            var property = describe(global, now[k]);
            for (var f = 0; f < fields.length; ++f) {
                if (!same(property[fields[f]], properties[k][fields[f]])) {
                    return false;
                }
            }
        }
        return true;
    };
})(this))");

// Freezes every object the engine makes at its start, the built-in globals, their prototypes and the
// intrinsics that only instances reach (iterators, generators), so that no condition can change what
// the next one sees in them. The global object itself stays open: a condition may declare a variable,
// and one that changes the global object is seen and its engine given up.
const QString hardeningSource = QStringLiteral(R"((function (global) {
    'use strict';
    var ownKeys = Reflect.ownKeys, describe = Object.getOwnPropertyDescriptor;
    var prototypeOf = Object.getPrototypeOf, freeze = Object.freeze;
    var done = new Set([global]), pending = [prototypeOf(global)];
    function add(value) {
        if ((typeof value === 'object' && value !== null) || typeof value === 'function') {
            pending.push(value);
        }
    }
    function addProperties(object) {
        ownKeys(object).forEach(function (key) {
            var property = describe(object, key);
            if (property) {
                add(property.value);
                add(property.get);
                add(property.set);
            }
        });
    }
    addProperties(global);
    ['return [][Symbol.iterator]()', 'return ""[Symbol.iterator]()', 'return new Map().entries()',
     'return new Set().values()', 'return /x/[Symbol.matchAll]("x")', 'return function* () {}',
     'return (function* () {})()', 'return async function () {}', 'return async function* () {}',
     'return (async function* () {})()'].forEach(function (source) {
        try {
            add(Function(source)());
        } catch (unsupported) {
        }
    });
    while (pending.length > 0) {
        var object = pending.pop();
        if (!done.has(object)) {
            done.add(object);
            add(prototypeOf(object));
            addProperties(object);
            freeze(object);
        }
    }
    return true;
})(this))");

// Making an engine is expensive, so each thread keeps its own for all its evaluations.
struct ThreadEngine
{
    QJSEngine engine;
    QJSValue evaluator;
    QJSValue globalsUntouched;
    // Why the engine cannot evaluate; empty when it can.
    QString unusable;
};

// Names a variable must not hide: the global values no program can change (a condition's undefined stays
// undefined), and the names the scoped evaluation itself looks up.
bool KeptFromScope(const QString& name)
{
    static const QSet<QString> kept{
        QStringLiteral("undefined"), QStringLiteral("NaN"), QStringLiteral("Infinity"),
        QStringLiteral("eval"),      scopeParameter,        textParameter};
    return kept.contains(name);
}

std::unique_ptr<ThreadEngine>& ThreadEngineSlot()
{
    thread_local std::unique_ptr<ThreadEngine> current;
    return current;
}

std::unique_ptr<ThreadEngine> MakeThreadEngine()
{
    auto made = std::make_unique<ThreadEngine>();
    const QJSValue hardened = made->engine.evaluate(hardeningSource);
    made->evaluator = made->engine.evaluate(evaluatorSource);
    made->globalsUntouched = made->engine.evaluate(globalCheckSource);
    if (!hardened.isBool()) {
        made->unusable = hardened.toString();
    } else if (!made->evaluator.isCallable()) {
        made->unusable = made->evaluator.toString();
    } else if (!made->globalsUntouched.isCallable()) {
        made->unusable = made->globalsUntouched.toString();
    }
    if (!made->unusable.isEmpty()) {
        made->unusable.prepend(
            QStringLiteral("<ExpressionQJS>: error :the script engine cannot be prepared: "));
    }
    // Between evaluations the engine is stopped: a job that a condition left queued (a promise's reaction)
    // runs outside the watch of its time, so it must not be able to loop for good.
    made->engine.setInterrupted(true);
    return made;
}

// Whether the evaluations so far left the global object as the engine made it. The check is the engine's
// own code and ends by itself; the engine runs it alone, so no job a condition queued runs with it.
bool GlobalsUntouched(ThreadEngine& current)
{
    if (!current.unusable.isEmpty()) {
        return true;
    }
    current.engine.setInterrupted(false);
    const QJSValue untouched = current.globalsUntouched.call();
    current.engine.setInterrupted(true);
    return untouched.isBool() && untouched.toBool();
}

// The thread's engine as it was made. The last condition may have changed the global object, or a job it
// left queued (a promise's reaction) may have done so since, when the thread's event loop turned: such an
// engine is given up before anything else runs on it.
ThreadEngine& CurrentThreadEngine()
{
    std::unique_ptr<ThreadEngine>& current = ThreadEngineSlot();
    if (current && !GlobalsUntouched(*current)) {
        current.reset();
    }
    if (!current) {
        current = MakeThreadEngine();
    }
    return *current;
}

QJSValue ToScriptValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QJSValue(value.toBool());
    case QMetaType::Int:
        return QJSValue(value.toInt());
    case QMetaType::Double:
        return QJSValue(value.toDouble());
    case QMetaType::QString:
        return QJSValue(value.toString());
    default:
        return QJSValue(QJSValue::UndefinedValue);
    }
}

bool EvaluateInScope(ThreadEngine& current, const QString& text, const QHash<QString, QVariant>& variables,
                     QVariant* result, QString* error)
{
    QJSEngine& engine = current.engine;
    // The variables live in an object of their own that the condition sees through "with", so nothing is
    // ever added to or deleted from the long-lived global object (deleting global properties over and over
    // corrupts the engine's heap). It has no prototype: a name the condition uses is one of its
    // variables or a global, never something inherited.
    QJSValue scope = engine.newObject();
    scope.setPrototype(QJSValue(QJSValue::NullValue));
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        if (!KeptFromScope(it.key())) {
            scope.setProperty(it.key(), ToScriptValue(it.value()));
        }
    }
    const QJSValue outcome = current.evaluator.call({scope, QJSValue(text)});
    if (engine.hasError()) {
        engine.catchError();
    }
    // Stopped, the evaluator answers the engine's error instead of its pair.
    if (!outcome.isArray()) {
        *error = QStringLiteral("<ExpressionQJS>: error :") + outcome.toString();
        return false;
    }
    const QJSValue value = outcome.property(1);
    if (value.isError()) {
        *error = QStringLiteral("<ExpressionQJS>: error :") + value.toString();
        return false;
    }
    if (!outcome.property(0).toBool()) {
        *error = QStringLiteral("<ExpressionQJS>: error :the condition threw ") + value.toString();
        return false;
    }
    *result = value.toVariant();
    if (!result->isValid()) {
        *error = QStringLiteral("<ExpressionQJS>: error: evaluation result is invalid.");
        return false;
    }
    return true;
}

QString StoppedReason(const QString& text, EvaluationWatch::Stop stop)
{
    if (stop == EvaluationWatch::Stop::Interrupted) {
        return QStringLiteral("<ExpressionQJS>: error :the evaluation of \" %1 \" is stopped: the run is "
                              "interrupted")
            .arg(text);
    }
    return QStringLiteral("<ExpressionQJS>: error :the evaluation of \" %1 \" did not end within %2 s and "
                          "is stopped")
        .arg(text)
        .arg(ScriptEngine::TimeLimitSeconds);
}

} // namespace

bool ScriptEngine::Evaluate(const QString& text, const QHash<QString, QVariant>& variables, QVariant* result,
                            QString* error)
{
    ThreadEngine& current = CurrentThreadEngine();
    if (!current.unusable.isEmpty()) {
        *error = current.unusable;
        return false;
    }
    // Ended on every way out, an exception too: the watch must never stop an engine that is gone.
    EvaluationWatch::Evaluation watched(EvaluationWatch::Instance(), current.engine, text, TimeLimit);
    if (watched.Refused() != EvaluationWatch::Stop::None) {
        *error = StoppedReason(text, watched.Refused());
        return false;
    }
    bool evaluated = EvaluateInScope(current, text, variables, result, error);
    const EvaluationWatch::Stop stop = watched.End();
    if (stop != EvaluationWatch::Stop::None) {
        *result = QVariant();
        *error = StoppedReason(text, stop);
        evaluated = false;
        // A condition stopped half-way leaves the engine to nobody. One that changed the globals is found
        // when the thread evaluates next, before anything runs on the engine. Every value of the engine is
        // released by now.
        ThreadEngineSlot().reset();
    }
    return evaluated;
}

void ScriptEngine::InterruptAll()
{
    EvaluationWatch::Instance().InterruptAll();
}

void ScriptEngine::SetRunEnd(RunEnd end)
{
    EvaluationWatch::Instance().SetRunEnd(end);
}

ScriptEngine::Evaluator ScriptEngine::Get(QString*)
{
    return &ScriptEngine::Evaluate;
}

} // namespace BramoInstaller::Expression
