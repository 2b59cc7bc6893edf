#pragma once

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>

#include <functional>

namespace BramoInstaller::Core::CommandLine {

/// One rule over the parsed options: the parameter it names must be present (unless optional), or one of
/// its aliases in its place; its value may be judged by a callback; its companions are validated with it.
/// A copyable value.
class CommandLineParameterValidator
{
public:
    /// Judges a value; may put a message for the user into its second argument.
    using Callback = std::function<bool(QString value, QString& error)>;

    /// Throws ArgumentException for an empty name. The new validator is required.
    CommandLineParameterValidator(const QString& name,
                                  const QList<CommandLineParameterValidator>& aliases = {},
                                  const QList<CommandLineParameterValidator>& companions = {},
                                  Callback callback = {});
    CommandLineParameterValidator(const CommandLineParameterValidator&) = default;
    CommandLineParameterValidator& operator=(const CommandLineParameterValidator&) = default;
    ~CommandLineParameterValidator() = default;

    void SetValidationCallback(Callback value);
    void SetOptional(bool value);
    const QString& GetName() const { return name; }

    /// Checks the rule against the parsed options (long name to value); on failure `error` holds the text
    /// to show. Never throws.
    bool Validate(const QMap<QString, QString>* options, QString& error) const;

private:
    bool IsPresent(const QMap<QString, QString>* options) const;
    const CommandLineParameterValidator* FindPresentAlias(const QMap<QString, QString>* options) const;
    bool AllCompanionsPresent(const QMap<QString, QString>* options) const;
    bool ValidateCompanions(const QMap<QString, QString>* options, QString& error) const;
    bool ValidateValue(const QMap<QString, QString>* options, QString& error) const;

    bool optional = false;
    QString name;
    Callback callback;
    QList<CommandLineParameterValidator> aliases;
    QList<CommandLineParameterValidator> companions;
    /// Allowed values with further rules per value; nothing fills it yet, so values are not restricted.
    QSharedPointer<QMap<QString, QList<CommandLineParameterValidator>>> valueRules;
};

} // namespace BramoInstaller::Core::CommandLine
