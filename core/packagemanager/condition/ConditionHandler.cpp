#include "core/packagemanager/condition/ConditionHandler.h"

#include "core/log/Log.h"
#include "core/manifest/Condition.h"

namespace BramoInstaller::PackageManagerCommon {

ConditionHandler::ConditionHandler(MetaVariables::MetaVariablesManager& manager,
                                   const DataModel::Condition& condition)
    : expression(manager), condition(condition.GetExpression())
{
}

ConditionHandler::~ConditionHandler() = default;

ConditionResult ConditionHandler::Evaluate()
{
    // An empty text would make the evaluator repeat its previous expression: it means "no condition".
    if (condition.isEmpty()) {
        return ConditionResult::NoCondition;
    }
    if (!expression.Calculate(condition)) {
        Core::LogDebug(
            QStringLiteral("<ConditionHandler> '%1': %2").arg(condition, expression.GetErrorMessage()));
        return ConditionResult::Error;
    }
    return expression.Result() ? ConditionResult::True : ConditionResult::False;
}

} // namespace BramoInstaller::PackageManagerCommon
