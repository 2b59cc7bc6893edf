#include "core/expression/ExpressionQJS.h"

#include "core/exception/CoreException.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJSValueIterator>

#include <memory>

namespace BramoInstaller::Expression {

namespace {

// Making an engine is expensive, so each thread keeps its own for all its evaluations. The iterator lists
// the built-in globals too (Math, JSON, parseInt, ...), so they are remembered when the engine is made:
// they are never deleted as leftovers, and a variable that shadows one is undone after its evaluation.
struct ThreadEngine
{
    QJSEngine engine;
    QHash<QString, QJSValue> builtIns;
};

ThreadEngine& CurrentThreadEngine()
{
    thread_local std::unique_ptr<ThreadEngine> current;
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

// Whatever earlier evaluations on this thread defined is removed, so handlers do not see each other.
void RemoveLeftovers(ThreadEngine& current, const QHash<QString, QVariant>& variables)
{
    QJSValue global = current.engine.globalObject();
    QStringList leftovers;
    QJSValueIterator property(global);
    while (property.hasNext()) {
        property.next();
        if (!variables.contains(property.name()) && !current.builtIns.contains(property.name())) {
            leftovers.append(property.name());
        }
    }
    for (const QString& name : leftovers) {
        global.deleteProperty(name);
    }
}

void RestoreShadowedBuiltIns(ThreadEngine& current, const QHash<QString, QVariant>& variables)
{
    QJSValue global = current.engine.globalObject();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        const auto builtIn = current.builtIns.constFind(it.key());
        if (builtIn != current.builtIns.cend()) {
            global.setProperty(it.key(), *builtIn);
        }
    }
}

} // namespace

void ExpressionQJS::Init(const QString& expression, const QHash<QString, QVariant>& newVariables)
{
    text = expression;
    variables = newVariables;
}

bool ExpressionQJS::Evaluate()
{
    result = QVariant();
    errorText.clear();
    if (text.isEmpty()) {
        return false;
    }
    try {
        return EvaluateOnEngine();
    } catch (const Core::CoreException& exception) {
        errorText = QStringLiteral("<ExpressionQJS>: exception caught: ") + exception.GetMessage();
        result = QVariant();
        return false;
    }
}

bool ExpressionQJS::EvaluateOnEngine()
{
    ThreadEngine& current = CurrentThreadEngine();
    RemoveLeftovers(current, variables);
    QJSValue global = current.engine.globalObject();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        global.setProperty(it.key(), ToScriptValue(it.value()));
    }
    const QJSValue value = current.engine.evaluate(text, QString(), 1);
    RestoreShadowedBuiltIns(current, variables);
    if (value.isError() || current.engine.hasError()) {
        if (current.engine.hasError()) {
            current.engine.catchError();
        }
        errorText = QStringLiteral("<ExpressionQJS>: error :") + value.toString();
        return false;
    }
    result = value.toVariant();
    if (!result.isValid()) {
        errorText = QStringLiteral("<ExpressionQJS>: error: evaluation result is invalid.");
        return false;
    }
    return true;
}

} // namespace BramoInstaller::Expression
