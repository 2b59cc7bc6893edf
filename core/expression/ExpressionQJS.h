#pragma once

#include "core/expression/IExpression.h"

class QJSEngine;

namespace BramoInstaller::Expression {

/// Evaluates the text as JavaScript on the calling thread's engine. Each thread keeps one engine between
/// evaluations, destroyed with the thread. The variables are seen through a scope of the evaluation's own,
/// so handlers sharing the engine do not see each other; an evaluation that changes the engine's globals
/// (defines one, replaces a built-in) makes the thread start again with a new engine.
class ExpressionQJS : public IExpression
{
public:
    ExpressionQJS() = default;

    void Init(const QString& expression, const QHash<QString, QVariant>& variables) override;
    bool Evaluate() override;
    QVariant GetResult() const override { return result; }
    void SetExpression(const QString& expression) override { text = expression; }
    QString GetExpression() const override { return text; }
    void SetVariable(const QString& name, const QVariant& value) override { variables.insert(name, value); }
    QVariant GetVariable(const QString& name) const override { return variables.value(name); }
    bool HasVariable(const QString& name) const override { return variables.contains(name); }
    QHash<QString, QVariant> GetVariables() const override { return variables; }
    QString GetErrorMessage() const override { return errorText; }

private:
    bool EvaluateOnEngine();
    bool EvaluateInScope(QJSEngine& engine);

    QString text;
    QHash<QString, QVariant> variables;
    QVariant result;
    QString errorText;
};

} // namespace BramoInstaller::Expression
