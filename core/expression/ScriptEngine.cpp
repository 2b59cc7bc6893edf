// The linked JavaScript engine. A program that loads the engine on first use defines ScriptEngine::Get
// itself, and this file stays out of it.
#include "core/expression/ScriptEngine.h"

#include "core/expression/EvaluationWatch.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJSValueIterator>
#include <QSet>

#include <chrono>
#include <cmath>
#include <memory>

namespace BramoInstaller::Expression {

namespace {

constexpr std::chrono::seconds TimeLimit{ScriptEngine::TimeLimitSeconds};

// The names under which the evaluator receives the variables' scope and the condition's text.
const QString scopeParameter = QStringLiteral("__bramoConditionScope");
const QString textParameter = QStringLiteral("__bramoConditionText");

// The condition's text is handed to a direct eval inside the variables' scope, so it is read as a program
// of its own: it cannot close the scope's block and go on outside it. A function rather than globals
// carries scope and text, so no condition can leave a text of its own for the next one there.
const QString evaluatorSource =
    QStringLiteral("(function (%1, %2) { with (%1) return eval(%2); })").arg(scopeParameter, textParameter);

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

// Making an engine is expensive, so each thread keeps its own for all its evaluations. The iterator lists
// the built-in globals too (Math, JSON, parseInt, ...), so they are remembered when the engine is made.
struct ThreadEngine
{
    QJSEngine engine;
    QHash<QString, QJSValue> builtIns;
    QJSValue globalPrototype;
    QJSValue evaluator;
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
    if (!hardened.isBool() || !made->evaluator.isCallable()) {
        made->unusable = QStringLiteral("<ExpressionQJS>: error :the script engine cannot be prepared: ") +
                         (hardened.isBool() ? made->evaluator.toString() : hardened.toString());
    }
    const QJSValue global = made->engine.globalObject();
    made->globalPrototype = global.prototype();
    QJSValueIterator property(global);
    while (property.hasNext()) {
        property.next();
        made->builtIns.insert(property.name(), property.value());
    }
    // Between evaluations the engine is stopped: a job that a condition left queued (a promise's reaction)
    // runs outside the watch of its time, so it must not be able to loop for good.
    made->engine.setInterrupted(true);
    return made;
}

// strictlyEquals, except that NaN (a built-in global) is the same as itself.
bool SameValue(const QJSValue& value, const QJSValue& other)
{
    if (value.isNumber() && other.isNumber() && std::isnan(value.toNumber()) &&
        std::isnan(other.toNumber())) {
        return true;
    }
    return value.strictlyEquals(other);
}

// Whether an evaluation left the global object as the engine made it: the same prototype, no global of
// its own (a "var" or an assignment to an undeclared name) and every built-in global still the same
// object. Read while the engine runs nothing, so a getter put in a global's place answers nothing.
bool GlobalsUntouched(const ThreadEngine& current)
{
    const QJSValue global = current.engine.globalObject();
    if (!global.prototype().strictlyEquals(current.globalPrototype)) {
        return false;
    }
    int builtInsSeen = 0;
    QJSValueIterator property(global);
    while (property.hasNext()) {
        property.next();
        const auto builtIn = current.builtIns.constFind(property.name());
        if (builtIn == current.builtIns.cend() || !SameValue(property.value(), *builtIn)) {
            return false;
        }
        ++builtInsSeen;
    }
    return builtInsSeen == current.builtIns.size();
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
    const QJSValue value = current.evaluator.call({scope, QJSValue(text)});
    if (value.isError() || engine.hasError()) {
        if (engine.hasError()) {
            engine.catchError();
        }
        *error = QStringLiteral("<ExpressionQJS>: error :") + value.toString();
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
    EvaluationWatch& watch = EvaluationWatch::Instance();
    EvaluationWatch::Stop stop = watch.Begin(current.engine, text, TimeLimit);
    if (stop != EvaluationWatch::Stop::None) {
        *error = StoppedReason(text, stop);
        return false;
    }
    bool evaluated = EvaluateInScope(current, text, variables, result, error);
    stop = watch.End(current.engine);
    if (stop != EvaluationWatch::Stop::None) {
        *result = QVariant();
        *error = StoppedReason(text, stop);
        evaluated = false;
    }
    // A condition stopped half-way leaves the engine to nobody. One that changed the globals is found when
    // the thread evaluates next, before anything runs on the engine. Every value of the engine is released
    // by now.
    if (stop != EvaluationWatch::Stop::None) {
        ThreadEngineSlot().reset();
    }
    return evaluated;
}

void ScriptEngine::InterruptAll()
{
    EvaluationWatch::Instance().InterruptAll();
}

ScriptEngine::Evaluator ScriptEngine::Get(QString*)
{
    return &ScriptEngine::Evaluate;
}

} // namespace BramoInstaller::Expression
