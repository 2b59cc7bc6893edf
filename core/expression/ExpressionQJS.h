/*
 * Keeps the text, the variables and the outcome of the last evaluation, while the engine itself
 * stays with ScriptEngine. Setting a text or variable leaves the old outcome in place until the
 * next Evaluate.
 */
#pragma once

#include "core/expression/IExpression.h"

namespace BramoInstaller::Expression {

/// Evaluates the text as JavaScript on the calling thread's engine (ScriptEngine).
class ExpressionQJS : public IExpression
{
public:
    ExpressionQJS() = default;

    void Init(const QString& expression, const QHash<QString, QVariant>& variables) override;
    bool Evaluate() override;
    QVariant GetResult() const override { return result; }
    // Keeps the variable table, where Init replaces it as well.
    void SetExpression(const QString& expression) override { text = expression; }
    QString GetExpression() const override { return text; }
    // A name already in the table gets the new value, so the last call wins.
    void SetVariable(const QString& name, const QVariant& value) override { variables.insert(name, value); }
    QVariant GetVariable(const QString& name) const override { return variables.value(name); }
    bool HasVariable(const QString& name) const override { return variables.contains(name); }
    QHash<QString, QVariant> GetVariables() const override { return variables; }
    QString GetErrorMessage() const override { return errorText; }

private:
    // Throws CoreException when no evaluator is available, so it is called through Evaluate.
    bool EvaluateOnEngine();

    QString text;
    QHash<QString, QVariant> variables;
    QVariant result;
    QString errorText;
};

} // namespace BramoInstaller::Expression
