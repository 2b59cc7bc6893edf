#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::Expression {

class IExpression;

/// Evaluates one condition over the metavariables of an environment. "[name]" stands for the variable's
/// own value (the empty text when it has none), a bare name for the variable as a boolean (false when it has
/// none); the rest is JavaScript. Use: Calculate(text); when true, Result() is the condition's value, when
/// false, GetErrorMessage() the reason. The environment is not owned and must outlive the wrapper.
class Expression
{
public:
    explicit Expression(MetaVariables::MetaVariablesManager& manager);
    virtual ~Expression();
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    /// True when the condition was evaluated, whatever its value. An empty text evaluates the previous
    /// condition again with freshly fetched values.
    bool Calculate(const QString& expression);
    bool Result() const;
    QString GetErrorMessage() const;

private:
    bool resolveVariables(const QString& expression);
    void setVariablestoHandler();
    bool Compile();

    MetaVariables::MetaVariablesManager* manager;
    std::unique_ptr<IExpression> handler;
    QList<QString> stringVariables;
    QList<QString> booleanVariables;
    bool resolved = false;
};

} // namespace BramoInstaller::Expression
