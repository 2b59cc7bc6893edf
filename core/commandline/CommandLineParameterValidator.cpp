/*
 * Checks one rule against the parsed options and recurses through the rules nested in it. Validate
 * judges the parameter's own value when it is present, otherwise hands over to the first usable
 * alias, and in both cases goes on to the companions. The first failure ends the walk, and its
 * text is what remains in the error argument.
 */
#include "core/commandline/CommandLineParameterValidator.h"

#include "core/exception/ArgumentException.h"
#include "core/exception/LogicErrorException.h"
#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"

namespace BramoInstaller::Core::CommandLine {

CommandLineParameterValidator::CommandLineParameterValidator(
    const QString& name, const QList<CommandLineParameterValidator>& aliases,
    const QList<CommandLineParameterValidator>& companions, Callback callback)
    : name(name), callback(std::move(callback)), aliases(aliases), companions(companions)
{
    if (name.isEmpty()) {
        throw ArgumentException(QStringLiteral(
            "Command line parameter validator failure. Empty name within parameter definition given"));
    }
}

void CommandLineParameterValidator::SetValidationCallback(Callback value)
{
    callback = std::move(value);
}

void CommandLineParameterValidator::SetOptional(bool value)
{
    optional = value;
}

bool CommandLineParameterValidator::Validate(const QMap<QString, QString>* options, QString& error) const
{
    error.clear();
    bool ok = false;
    if (IsPresent(options)) {
        ok = ValidateValue(options, error);
    } else {
        const CommandLineParameterValidator* alias = FindPresentAlias(options);
        if (!alias) {
            if (optional) {
                LogInfo(
                    QStringLiteral("CommandLineParameterValidator: No optional parameter '%1' or any alias "
                                   "provided.")
                        .arg(name));
                // Returning here skips the companions too: an optional parameter that is absent,
                // with no usable alias, demands nothing further.
                return true;
            }
            LogInfo(QStringLiteral(
                        "CommandLineParameterValidator: No required parameter '%1' or any alias provided.")
                        .arg(name));
            error = UserVisibleStringsBase::Translate(
                        UserVisibleStringsBase::CommandLineErrorStepValidationParameterMissed)
                        .arg(name);
            return false;
        }
        // The alias validates its own value and its own companions here; the companions of this
        // rule are still checked below, whichever of the two names was given.
        ok = alias->Validate(options, error);
    }
    return ok && ValidateCompanions(options, error);
}

bool CommandLineParameterValidator::IsPresent(const QMap<QString, QString>* options) const
{
    // A null map counts as an empty one, so a required parameter is then reported as missing.
    return options && options->contains(name);
}

// An alias counts when it, or one of its own aliases, is present together with its companions. If
// alias A is given without its companion and alias B is complete, A is passed over and B is
// returned. The pointer refers to an element of this validator's list and lives no longer than
// that list.
const CommandLineParameterValidator*
CommandLineParameterValidator::FindPresentAlias(const QMap<QString, QString>* options) const
{
    for (const CommandLineParameterValidator& alias : aliases) {
        const bool present = alias.IsPresent(options) || alias.FindPresentAlias(options);
        if (present && alias.AllCompanionsPresent(options)) {
            return &alias;
        }
    }
    return nullptr;
}

bool CommandLineParameterValidator::AllCompanionsPresent(const QMap<QString, QString>* options) const
{
    for (const CommandLineParameterValidator& companion : companions) {
        const bool present = companion.IsPresent(options) || companion.FindPresentAlias(options);
        // The companions of a companion must be present as well, so a chain counts only when it is
        // complete.
        if (!present || !companion.AllCompanionsPresent(options)) {
            return false;
        }
    }
    return true;
}

bool CommandLineParameterValidator::ValidateCompanions(const QMap<QString, QString>* options,
                                                       QString& error) const
{
    for (const CommandLineParameterValidator& companion : companions) {
        if (!companion.Validate(options, error)) {
            return false;
        }
    }
    return true;
}

bool CommandLineParameterValidator::ValidateValue(const QMap<QString, QString>* options, QString& error) const
{
    if (!IsPresent(options)) {
        throw LogicErrorException(
            QStringLiteral("Validation for '%1' received no parameter value when the one was expected.")
                .arg(name));
    }
    if (!callback) {
        return true;
    }
    // The callback may explain its refusal here; if it leaves this empty, the general
    // invalid-value text with the parameter's name is used. For a flag the callback receives an
    // empty string.
    QString message;
    if (callback(options->value(name), message)) {
        return true;
    }
    LogError(QStringLiteral("CommandLineParameterValidator: Failed validation callback for parameter '%1'")
                 .arg(name));
    error = message.isEmpty()
                ? UserVisibleStringsBase::Translate(
                      UserVisibleStringsBase::CommandLineErrorStepValidationParameterInvalidValueGeneral)
                      .arg(name)
                : message;
    return false;
}

} // namespace BramoInstaller::Core::CommandLine
