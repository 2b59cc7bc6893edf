/*
 * Turns a condition over metavariables into script text and a table of values, and has an
 * ExpressionQJS evaluate it. Calculate finds the names used, fetches their current values and then
 * evaluates; Result and GetErrorMessage read what the handler kept from the last attempt. The name
 * lists and the handler's text survive between calls, which lets an empty text repeat the last
 * condition.
 */
#include "core/expression/Expression.h"

#include "core/expression/ExpressionQJS.h"
#include "core/expression/VariableDiscovery.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"

namespace BramoInstaller::Expression {

using Core::LogError;
using Core::LogInfo;
using Core::LogWarning;

namespace {

// Every evaluation gets the same text and values, so repeated attempts only help against transient engine
// failures.
constexpr int EvaluationAttempts = 5;

bool IsUnset(const QVariant& value)
{
    return value.isNull() || !value.isValid();
}

} // namespace

Expression::Expression(MetaVariables::MetaVariablesManager& manager) : manager(&manager) {}

Expression::~Expression() = default;

bool Expression::Calculate(const QString& expression)
{
    LogInfo(QStringLiteral("<Expression> Calculation of expression \" %1 \"").arg(expression));
    // An empty text skips the parsing only when an earlier condition was resolved. On a fresh
    // object it goes on to resolveVariables, which rejects it.
    if (!expression.isEmpty() || !resolved) {
        if (!resolveVariables(expression)) {
            return false;
        }
    }
    setVariablestoHandler();
    return Compile();
}

bool Expression::resolveVariables(const QString& expression)
{
    // Dropped before parsing, so that if discovery throws, a later empty text cannot reuse a
    // half-replaced condition.
    resolved = false;
    stringVariables.clear();
    booleanVariables.clear();
    if (expression.isEmpty()) {
        LogWarning(
            QStringLiteral("<Expression> resolveVariables: expression is empty string, finished processing"));
        return false;
    }
    DiscoveredVariables found = DiscoverVariables(expression);
    stringVariables = std::move(found.stringNames);
    booleanVariables = std::move(found.booleanNames);
    if (!handler) {
        handler = std::make_unique<ExpressionQJS>();
    }
    // The empty table drops the variables of the previous condition; setVariablestoHandler fills
    // it again before the evaluation.
    handler->Init(found.engineText, {});
    resolved = true;
    return true;
}

void Expression::setVariablestoHandler()
{
    if (!handler) {
        LogError(QStringLiteral("<Expression> setVariablestoHandler: expression handler is not created"));
        return;
    }
    for (const QString& name : booleanVariables) {
        const QVariant value = manager->GetValue(name, false);
        if (IsUnset(value)) {
            LogWarning(
                QStringLiteral("<Expression> setVariablestoHandler: variable %1 is not set, 'false' value "
                               "will be used")
                    .arg(name));
            // The name is entered even without a value, so the script finds it in its scope
            // instead of failing on an unknown name.
            handler->SetVariable(name, false);
        } else {
            // QVariant's rules decide for a text value: "0", "false" and the empty text give
            // false, while "no" gives true.
            handler->SetVariable(name, value.toBool());
        }
    }
    // Last, so that a name used both bare and bracketed ends with its own value.
    for (const QString& name : stringVariables) {
        const QVariant value = manager->GetValue(name, false);
        if (IsUnset(value)) {
            LogWarning(
                QStringLiteral("<Expression> setVariablestoHandler: variable %1 is not set, empty string "
                               "will be used")
                    .arg(name));
            handler->SetVariable(name, QString(QLatin1String("")));
        } else {
            // The value keeps its type here, unlike in the loop above: an int 5 reaches the script
            // as a number, so comparing it with 3 is numeric.
            handler->SetVariable(name, value);
        }
    }
}

bool Expression::Compile()
{
    if (!handler) {
        return false;
    }
    const QString text = handler->GetExpression();
    LogInfo(QStringLiteral("<Expression> Compilation of expression \" %1 \"").arg(text));
    // A text that runs out of time costs its limit once, not five times: the watch remembers it
    // and refuses attempts 2 to 5 before the engine runs. After an interrupt the remaining
    // attempts are refused too.
    for (int attempt = 1; attempt <= EvaluationAttempts; ++attempt) {
        if (handler->Evaluate()) {
            LogInfo(QStringLiteral("<Expression> Result of compilation is \" %1 \"")
                        .arg(handler->GetResult().toString()));
            return true;
        }
        // The arguments are matched to the markers by number, not by place, so the attempt fills
        // %3 although it stands before %2. One call with all three also keeps a "%2" inside the
        // condition's text from being replaced.
        LogError(QStringLiteral(
                     "<Expression> Compilation of expression \" %1 \" failed after attempt %3. Reason: %2")
                     .arg(text, handler->GetErrorMessage(), QString::number(attempt)));
    }
    LogError(QStringLiteral("<Expression> Compilation of expression \" %1 \" failed. Reason: %2")
                 .arg(text, handler->GetErrorMessage()));
    return false;
}

bool Expression::Result() const
{
    if (!handler) {
        LogWarning(QStringLiteral("<Expression> Result: cannot get result value (internal expression handler "
                                  "invalidated), default 'false' is returned"));
        return false;
    }
    const QVariant result = handler->GetResult();
    if (!result.isValid()) {
        LogWarning(QStringLiteral("<Expression> Result: cannot get result value (expression evaluation is "
                                  "invalid), default 'false' is returned"));
        return false;
    }
    // QVariant's rules apply, not the script's: a condition whose value is the text "false" counts
    // as false here, though a script would take that non-empty text as true.
    return result.toBool();
}

QString Expression::GetErrorMessage() const
{
    if (!handler) {
        LogWarning(
            QStringLiteral("<Expression> GetErrorMessage: cannot get error message (internal expression "
                           "handler invalidated)"));
        return {};
    }
    return handler->GetErrorMessage();
}

} // namespace BramoInstaller::Expression
