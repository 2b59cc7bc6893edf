#pragma once

#include "core/expression/IExpression.h"

namespace BramoInstaller::Expression {

/// Evaluates the text as JavaScript on the calling thread's engine. Each thread gets one engine, made on
/// its first evaluation and destroyed with the thread; before every evaluation the engine's global object
/// is cleared of whatever earlier evaluations left, so handlers sharing the engine do not see each other,
/// while the built-in globals stay as the engine made them.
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

    QString text;
    QHash<QString, QVariant> variables;
    QVariant result;
    QString errorText;
};

} // namespace BramoInstaller::Expression
