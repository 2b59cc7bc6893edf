#pragma once

#include "core/expression/Expression.h"
#include "core/packagemanager/condition/ConditionResult.h"

#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {
class Condition;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PackageManagerCommon {

/// Evaluates one condition of a package over a metavariable environment, which must outlive the handler.
class ConditionHandler
{
public:
    ConditionHandler(MetaVariables::MetaVariablesManager& manager, const DataModel::Condition& condition);
    virtual ~ConditionHandler();
    ConditionHandler(const ConditionHandler&) = delete;
    ConditionHandler& operator=(const ConditionHandler&) = delete;

    /// NoCondition for an empty text, Error when the expression cannot be calculated, else its value.
    virtual ConditionResult Evaluate();

private:
    Expression::Expression expression;
    QString condition;
};

} // namespace BramoInstaller::PackageManagerCommon
