#pragma once

#include "core/commandline/CommandLineParameter.h"
#include "core/commandline/CommandLineParameterValidator.h"
#include "core/commandline/CommandLineValues.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::CommandLine {

/// The command line of a program: the table of option definitions, the parse of the arguments (forms
/// `--name value`, `--name=value`, `-x value`, `-x=value`, `--name`, `-x`), the `key=value` pairs of the
/// `property` option, the INI settings file named by `config`, the options that were not understood, the
/// help text and the rules that Validate runs. Programs derive their own option table from it.
///
/// Use: construct, Parse (application path first), Validate, refuse a non-empty GetInvalidOptions, then
/// read with IsSet and GetValue.
class CommandLineParserBase
{
public:
    CommandLineParserBase();
    virtual ~CommandLineParserBase() = default;

    /// Replaces the results of an earlier call. False for a malformed command line; throws
    /// ArgumentException when the settings file named by `config` does not exist.
    bool Parse(QStringList arguments);
    /// Parse, with a settings file that is not there taken as a command-line fault like any other: its
    /// text (which names the file) goes to the console and the answer is false.
    bool ParseReportingMissingSettings(const QStringList& arguments);
    /// Runs the rules in order; the first failure's text goes into `error`.
    bool Validate(QString& error);

    bool IsSet(const QString& name) const;
    QString GetValue(const QString& name) const;
    /// What made the last Parse fail, naming the option ("the option --action needs a value"); empty
    /// when it did not fail or failed for another reason.
    QString GetParseError() const;
    QStringList GetInvalidOptions() const;
    /// What a refused command line tells its user: the translated "[CommandLineErrorStepParsing]" and, on a
    /// line of its own, what was wrong when the parse knows it (the parse error, else the unknown options).
    QString GetRefusalText() const;
    const QMap<QString, QString>& GetAdditionalParameters() const;
    QString GetHelpText(const QString& applicationName, bool useHelpOrder) const;

    // The value grammars of the installer's and bootstrapper's options; they never fail.
    static InstallMode GetInstallMode(const QString& action);
    static CommandLineComponents ParseComponents(const QString& value);
    static UrlReplacements ParseDownloadUrlReplacement(const QString& value);
    /// The milliseconds of a `download-timeout` value: decimal digits only, from 1 to 86400000 (a day);
    /// 0 for anything else.
    static int ParseDownloadTimeout(const QString& value);
    static CommandLineProxy ParseProxy(const QString& value);
    /// An installation-instance id stays inside the cache roots: letters, digits, '.', '_' and '-', and
    /// neither "." nor "..".
    static bool IsValidInstanceId(const QString& value);
    /// The options the installer passes on to its product update, each `--name` followed by its value.
    /// The proxy is not among them: it travels in GetUpdateModeForwardedEnvironment, out of sight of
    /// process listings.
    QStringList GetUpdateModeForwardedParameters() const;
    /// Environment variables for the update's process (name to value).
    QMap<QString, QString> GetUpdateModeForwardedEnvironment() const;

    /// The environment variable through which a parent hands its proxy to a child program.
    static inline const QString ProxyEnvironmentVariable = QStringLiteral("BRAMO_PROXY");

protected:
    void AddDefinition(const CommandLineParameter& definition);
    void AddDefinitions(const QList<CommandLineParameter>& list);
    void AddValidators(const QList<CommandLineParameterValidator>& list);
    void AddPropertyDefinition();
    void AddConfigFileOptions(const QSet<QString>& names);
    /// After the arguments and the settings file, an option still unset takes the variable's value.
    void AddEnvironmentOption(const QString& name, const QString& variable);

    bool ParseOptionWithValue(const QString& name, const QString& value, bool strict);
    bool ParseOptionWithoutValue(const QString& name, bool strict);
    bool NormalizeOptionName(const QString& name, QString& longName) const;
    void ResolveShortName(const QString& name, QString& longName) const;
    const CommandLineParameter* FindDefinition(const QString& longName) const;
    bool ParseAdditionalParameter(const QString& text);
    bool LoadConfigFile(const QString& optionName);

    /// The order in which GetHelpText lists options when asked to; entries only name registered options.
    QList<CommandLineParameter> helpOrder;

    static inline const QString actionInstall = QStringLiteral("install");
    static inline const QString actionModify = QStringLiteral("modify");
    static inline const QString actionRepair = QStringLiteral("repair");
    static inline const QString actionRemove = QStringLiteral("remove");
    static inline const QString actionUnregister = QStringLiteral("unregister");
    static inline const QString actionDownloadOnly = QStringLiteral("downloadonly");
    static inline const QString actionUpdate = QStringLiteral("update");
    static inline const QString actionCompleteSession = QStringLiteral("complete-session");

private:
    /// Resolves the name for a value or no-value use; false when the option is not ours (already recorded).
    bool ResolveKnownOption(const QString& name, bool strict, const QString& ignoredText, QString& longName);
    void RecordInvalid(const QString& name);
    /// False, with the error line and the parse error, when the arguments gave the option another value
    /// already.
    bool IsConsistentRepeat(const QString& longName, const QString& value);
    void LoadEnvironmentOptions();
    /// The proxy that a parent handed over in the file named by `proxy-file`, unless `proxy` is given.
    void LoadProxyFile();
    QString LoggedValue(const QString& longName, const QString& value) const;

    QMap<QString, QString> options;
    QMap<QString, QString> additionalParameters;
    QMap<QString, CommandLineParameter> definitions;
    QMap<QChar, QString> shortNames;
    QList<CommandLineParameterValidator> validators;
    QSet<QString> configFileOptions;
    QMap<QString, QString> environmentOptions;
    QStringList invalidOptions;
    QString parseError;
};

} // namespace BramoInstaller::Core::CommandLine
