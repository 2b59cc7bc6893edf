// The linked JavaScript engine. A program that loads the engine on first use defines ScriptEngine::Get
// itself, and this file stays out of it.
#include "core/expression/ScriptEngine.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJSValueIterator>
#include <QSet>

#include <cmath>
#include <memory>

namespace BramoInstaller::Expression {

namespace {

// Making an engine is expensive, so each thread keeps its own for all its evaluations. The iterator lists
// the built-in globals too (Math, JSON, parseInt, ...), so they are remembered when the engine is made.
struct ThreadEngine
{
    QJSEngine engine;
    QHash<QString, QJSValue> builtIns;
};

// The global properties that hold the current evaluation's variables and text; they are replaced, never
// deleted.
const QString scopeProperty = QStringLiteral("__bramoConditionScope");
const QString textProperty = QStringLiteral("__bramoConditionText");

// The condition's text is handed to a direct eval inside the variables' scope, so it is read as a program
// of its own: it cannot close the scope's block and go on outside it.
const QString scopedEvaluation = QStringLiteral("with (%1) eval(%2)").arg(scopeProperty, textProperty);

// Names a variable must not hide: the global values no program can change (a condition's undefined stays
// undefined), and the names the scoped evaluation itself looks up.
bool KeptFromScope(const QString& name)
{
    static const QSet<QString> kept{
        QStringLiteral("undefined"), QStringLiteral("NaN"), QStringLiteral("Infinity"),
        QStringLiteral("eval"),      scopeProperty,         textProperty};
    return kept.contains(name);
}

std::unique_ptr<ThreadEngine>& ThreadEngineSlot()
{
    thread_local std::unique_ptr<ThreadEngine> current;
    return current;
}

ThreadEngine& CurrentThreadEngine()
{
    std::unique_ptr<ThreadEngine>& current = ThreadEngineSlot();
    if (!current) {
        current = std::make_unique<ThreadEngine>();
        const QJSValue global = current->engine.globalObject();
        QJSValueIterator property(global);
        while (property.hasNext()) {
            property.next();
            current->builtIns.insert(property.name(), property.value());
        }
    }
    return *current;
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

// Whether an evaluation left the global object as the engine made it: no global of its own (a "var" or
// an assignment to an undeclared name) and every built-in global still the same object.
bool GlobalsUntouched(const ThreadEngine& current)
{
    const QJSValue global = current.engine.globalObject();
    int builtInsSeen = 0;
    QJSValueIterator property(global);
    while (property.hasNext()) {
        property.next();
        if (property.name() == scopeProperty || property.name() == textProperty) {
            continue;
        }
        const auto builtIn = current.builtIns.constFind(property.name());
        if (builtIn == current.builtIns.cend() || !SameValue(property.value(), *builtIn)) {
            return false;
        }
        ++builtInsSeen;
    }
    return builtInsSeen == current.builtIns.size();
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

bool EvaluateInScope(QJSEngine& engine, const QString& text, const QHash<QString, QVariant>& variables,
                     QVariant* result, QString* error)
{
    // The variables live in an object of their own that the condition sees through "with", so nothing is
    // ever added to or deleted from the long-lived global object (deleting global properties over and over
    // corrupts the engine's heap).
    QJSValue scope = engine.newObject();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        if (!KeptFromScope(it.key())) {
            scope.setProperty(it.key(), ToScriptValue(it.value()));
        }
    }
    QJSValue global = engine.globalObject();
    global.setProperty(scopeProperty, scope);
    global.setProperty(textProperty, text);
    const QJSValue value = engine.evaluate(scopedEvaluation, QString(), 1);
    global.setProperty(scopeProperty, QJSValue());
    global.setProperty(textProperty, QJSValue());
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

} // namespace

bool ScriptEngine::Evaluate(const QString& text, const QHash<QString, QVariant>& variables, QVariant* result,
                            QString* error)
{
    ThreadEngine& current = CurrentThreadEngine();
    const bool evaluated = EvaluateInScope(current.engine, text, variables, result, error);
    // A condition that changed the globals leaves them to nobody: the thread makes a new engine next time.
    // Every value of the engine is released by now.
    if (!GlobalsUntouched(current)) {
        ThreadEngineSlot().reset();
    }
    return evaluated;
}

ScriptEngine::Evaluator ScriptEngine::Get(QString*)
{
    return &ScriptEngine::Evaluate;
}

} // namespace BramoInstaller::Expression
