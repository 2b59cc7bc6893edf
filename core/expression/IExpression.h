#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace BramoInstaller::Expression {

/// An evaluator of one condition text over a table of named values.
class IExpression
{
public:
    /// Replaces the text and the whole variable table.
    virtual void Init(const QString& expression, const QHash<QString, QVariant>& variables) = 0;
    /// True when the text was evaluated; GetResult then holds the value, else GetErrorMessage the reason.
    virtual bool Evaluate() = 0;
    /// Invalid when the last evaluation failed.
    virtual QVariant GetResult() const = 0;
    virtual void SetExpression(const QString& expression) = 0;
    virtual QString GetExpression() const = 0;
    virtual void SetVariable(const QString& name, const QVariant& value) = 0;
    /// Invalid when absent.
    virtual QVariant GetVariable(const QString& name) const = 0;
    virtual bool HasVariable(const QString& name) const = 0;
    virtual QHash<QString, QVariant> GetVariables() const = 0;
    /// Empty after a success.
    virtual QString GetErrorMessage() const = 0;
    virtual ~IExpression() = default;
};

} // namespace BramoInstaller::Expression
