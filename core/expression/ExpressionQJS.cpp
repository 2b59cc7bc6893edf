/*
 * Holds a condition's text and variables and passes them to the evaluator that ScriptEngine
 * supplies, turning a CoreException into an error text.
 */
#include "core/expression/ExpressionQJS.h"

#include "core/exception/CoreException.h"
#include "core/expression/ScriptEngine.h"

namespace BramoInstaller::Expression {

void ExpressionQJS::Init(const QString& expression, const QHash<QString, QVariant>& newVariables)
{
    text = expression;
    variables = newVariables;
}

bool ExpressionQJS::Evaluate()
{
    // Cleared first, so a failed run cannot show the value or reason of the one before.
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
    QString unavailable;
    const ScriptEngine::Evaluator evaluate = ScriptEngine::Get(&unavailable);
    if (evaluate == nullptr) {
        // Evaluate catches this and reports the reason given by Get as its error text.
        throw Core::CoreException(unavailable);
    }
    return evaluate(text, variables, &result, &errorText);
}

} // namespace BramoInstaller::Expression
