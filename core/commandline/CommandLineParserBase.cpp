/*
 * Turns the program's arguments into a map of long option names to values, plus a separate map of
 * property pairs. Definitions, config file options and environment options must be registered
 * before Parse, which reads the arguments first, then settings files, which override them, then
 * the proxy file and the environment, which fill in what is still absent. Unknown options are
 * collected and do not stop parsing, while a misused known option does, leaving its reason in
 * parseError. Validate then applies the registered rules to the result, and the getters and
 * GetRefusalText read the same state.
 */
#include "core/commandline/CommandLineParserBase.h"

#include "core/commandline/CommandLineOptionNames.h"
#include "core/commandline/CredentialMasking.h"
#include "core/commandline/ProxyHandOverFile.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/ArgumentException.h"
#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>

namespace BramoInstaller::Core::CommandLine {

using Strings = UserVisibleStringsBase;

CommandLineParserBase::CommandLineParserBase()
{
    AddDefinitions({
        {Strings::CommandLineHelpTextParamHelp, false, QLatin1Char('h'), OptionNames::Help},
        {Strings::CommandLineHelpTextParamLogDir, true, QChar(), OptionNames::LogDir},
        {Strings::CommandLineHelpTextParamConfig, true, QChar(), OptionNames::Config},
        {nullptr, false, QChar(), OptionNames::Admin},
        {Strings::CommandLineHelpTextParamIgnoreErrors, false, QChar(), OptionNames::IgnoreErrors},
    });
    // Marks the value of "config" as the path of a settings file that Parse loads once the
    // arguments are read.
    configFileOptions.insert(OptionNames::Config);
}

// Both checks come before the first insert, so a refused definition leaves neither a long name nor
// a letter behind. A derived parser therefore cannot redefine an option of the base; it gets an
// ArgumentException.
void CommandLineParserBase::AddDefinition(const CommandLineParameter& definition)
{
    const QString message = QStringLiteral("Command line parser already have definition for property '%1'");
    if (definitions.contains(definition.name)) {
        throw ArgumentException(message.arg(definition.name));
    }
    if (!definition.shortName.isNull() && shortNames.contains(definition.shortName)) {
        throw ArgumentException(message.arg(definition.shortName));
    }
    definitions.insert(definition.name, definition);
    if (!definition.shortName.isNull()) {
        shortNames.insert(definition.shortName, definition.name);
    }
}

void CommandLineParserBase::AddDefinitions(const QList<CommandLineParameter>& list)
{
    for (const CommandLineParameter& definition : list) {
        AddDefinition(definition);
    }
}

void CommandLineParserBase::AddValidators(const QList<CommandLineParameterValidator>& list)
{
    validators.append(list);
}

void CommandLineParserBase::AddPropertyDefinition()
{
    AddDefinition(
        {Strings::CommandLineHelpTextParamAdditional, true, QLatin1Char('p'), OptionNames::Property});
}

void CommandLineParserBase::AddConfigFileOptions(const QSet<QString>& names)
{
    configFileOptions.unite(names);
}

void CommandLineParserBase::AddEnvironmentOption(const QString& name, const QString& variable)
{
    environmentOptions.insert(name, variable);
}

bool CommandLineParserBase::Parse(QStringList arguments)
{
    // Clearing all four results lets one parser be used again without options or errors left from
    // the previous run.
    options.clear();
    additionalParameters.clear();
    invalidOptions.clear();
    parseError.clear();
    if (arguments.isEmpty()) {
        LogError(QStringLiteral("CommandLineParser: No application name given"));
        return false;
    }
    // The first element is the program itself, so what remains holds options and their values
    // alone.
    const QString application = arguments.takeFirst();
    // This is logged before anything is parsed, so the proxy arguments have to be masked in the
    // raw list.
    LogUserMessage(QStringLiteral("%1 is run with arguments: %2")
                       .arg(application, MaskProxyArguments(arguments).join(QLatin1Char(' '))));

    for (int i = 0; i < arguments.size(); ++i) {
        const QString& token = arguments.at(i);
        const int equals = token.indexOf(QLatin1Char('='));
        // Only the name is lowered; the value keeps its case. "--Action=Remove" gives the name
        // "--action" and the value "Remove", and "--property=a=b" is cut at the first '=', leaving
        // "a=b" as the value.
        const QString name = (equals < 0 ? token : token.left(equals)).toLower();
        bool ok = false;
        if (equals >= 0) {
            // The "=" form counts as having a value even when nothing follows it, so "--help=" is
            // refused because that option takes none.
            ok = ParseOptionWithValue(name, token.mid(equals + 1), true);
        } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1Char('-'))) {
            // The next element is consumed before it is known whether the option takes a value.
            // "--help me" therefore fails as a flag with a value, and "me" is not read as an
            // option.
            ++i;
            ok = ParseOptionWithValue(name, arguments.at(i), true);
        } else {
            ok = ParseOptionWithoutValue(name, true);
        }
        if (!ok) {
            return false;
        }
    }
    LogInfo(QStringLiteral("CommandLineParser: all arguments parsed"));

    // Each registered name is visited once, after the arguments. A "config" key inside the
    // settings file changes the stored option but does not load a second file.
    for (const QString& name : std::as_const(configFileOptions)) {
        if (!LoadConfigFile(name)) {
            return false;
        }
    }
    // Both steps fill in only an absent option, so this order lets a proxy from the hand-over file
    // win over one from an environment variable.
    LoadProxyFile();
    LoadEnvironmentOptions();
    return true;
}

// Parse throws ArgumentException when a settings file does not exist; here that becomes a console
// message and false. parseError stays empty in that case, so GetRefusalText does not repeat the
// reason.
bool CommandLineParserBase::ParseReportingMissingSettings(const QStringList& arguments)
{
    try {
        return Parse(arguments);
    } catch (const ArgumentException& exception) {
        Utils::PrintToConsole(exception.GetMessage(), true);
        return false;
    }
}

void CommandLineParserBase::LoadProxyFile()
{
    // A proxy already given by the arguments or a settings file wins, and the hand-over file is
    // then not touched at all.
    if (!options.contains(OptionNames::ProxyFile) || options.contains(OptionNames::Proxy) ||
        !FindDefinition(OptionNames::ProxyFile)) {
        return;
    }
    const QString proxy = ProxyHandOverFile::Take(options.value(OptionNames::ProxyFile));
    if (!proxy.isEmpty()) {
        LogInfo(QStringLiteral("CommandLineParserBase: Option '%1' taken from its file with value '%2'")
                    .arg(OptionNames::Proxy, LoggedValue(OptionNames::Proxy, proxy)));
        options.insert(OptionNames::Proxy, proxy);
    }
}

bool CommandLineParserBase::Validate(QString& error)
{
    error.clear();
    // Rules run in the order they were added and stop at the first failure, so that order decides
    // which message the user sees when several rules are broken.
    for (const CommandLineParameterValidator& validator : std::as_const(validators)) {
        if (!validator.Validate(&options, error)) {
            return false;
        }
    }
    return true;
}

bool CommandLineParserBase::IsSet(const QString& name) const
{
    // Property pairs are kept apart from the other options, so the option counts as set once at
    // least one pair was stored.
    if (name == OptionNames::Property) {
        return !additionalParameters.isEmpty();
    }
    return options.contains(name);
}

QString CommandLineParserBase::GetValue(const QString& name) const
{
    // The result is empty both for an absent option and for a flag that was given; IsSet tells the
    // two apart.
    return options.value(name);
}

QString CommandLineParserBase::GetParseError() const
{
    return parseError;
}

QStringList CommandLineParserBase::GetInvalidOptions() const
{
    return invalidOptions;
}

QString CommandLineParserBase::GetRefusalText() const
{
    // A parse error outranks unknown options. With no parse error and the unknown names "--foo"
    // and "--bar", the second line reads "The options --foo, --bar are unknown."
    QString reason = parseError;
    if (reason.isEmpty() && !invalidOptions.isEmpty()) {
        reason =
            invalidOptions.size() == 1
                ? QStringLiteral("the option %1 is unknown").arg(invalidOptions.first())
                : QStringLiteral("the options %1 are unknown").arg(invalidOptions.join(QStringLiteral(", ")));
    }
    const QString text = Strings::Translate(Strings::CommandLineErrorStepParsing);
    if (reason.isEmpty()) {
        return text;
    }
    return text + QLatin1Char('\n') + reason.at(0).toUpper() + reason.mid(1) + QLatin1Char('.');
}

const QMap<QString, QString>& CommandLineParserBase::GetAdditionalParameters() const
{
    return additionalParameters;
}

// "--help" and "-h" both give "help". "-help" is refused because a single dash allows exactly one
// letter, and a plain word, a lone "--" or an unregistered letter leaves the long name empty and
// is refused too.
bool CommandLineParserBase::NormalizeOptionName(const QString& name, QString& longName) const
{
    longName.clear();
    if (name.startsWith(QStringLiteral("--"))) {
        longName = name.mid(2);
    } else if (name.startsWith(QLatin1Char('-'))) {
        if (name.size() != 2) {
            LogError(QStringLiteral("CommandLineParserBase: Invalid option '%1'").arg(name));
            return false;
        }
        longName = shortNames.value(name.at(1));
    }
    if (longName.isEmpty()) {
        LogError(QStringLiteral("CommandLineParserBase: Invalid option '%1'").arg(name));
        return false;
    }
    return true;
}

void CommandLineParserBase::ResolveShortName(const QString& name, QString& longName) const
{
    longName = name.size() == 1 ? shortNames.value(name.at(0)) : QString();
}

// The pointer refers to the table's own entry, or is null for an unknown name, so do not keep it
// across a call that adds definitions.
const CommandLineParameter* CommandLineParserBase::FindDefinition(const QString& longName) const
{
    const auto found = definitions.constFind(longName);
    return found == definitions.constEnd() ? nullptr : &found.value();
}

// Strict mode is for command-line arguments, which must carry dashes. Otherwise the name is a
// settings file key without dashes: "h" becomes "help" and "log-dir" is looked up as it stands.
// False means the option is unknown and already recorded under the name as given, not that parsing
// must stop.
bool CommandLineParserBase::ResolveKnownOption(const QString& name, bool strict, const QString& ignoredText,
                                               QString& longName)
{
    if (strict) {
        if (!NormalizeOptionName(name, longName)) {
            LogWarning(ignoredText);
            RecordInvalid(name);
            return false;
        }
    } else if (name.size() == 1) {
        ResolveShortName(name, longName);
    } else {
        longName = name;
    }
    if (longName.isEmpty()) {
        LogWarning(ignoredText);
        RecordInvalid(name);
        return false;
    }
    if (!FindDefinition(longName)) {
        LogInfo(ignoredText);
        RecordInvalid(name);
        return false;
    }
    return true;
}

// Returns true for an unknown option, so that Parse carries on and the caller can find it in
// GetInvalidOptions. False means a known option was misused, and parseError then holds the reason.
bool CommandLineParserBase::ParseOptionWithValue(const QString& name, const QString& value, bool strict)
{
    const QString ignored =
        QStringLiteral("CommandLineParserBase: Ignored unknown option '%1' with value '%2'.")
            .arg(name, value);
    QString longName;
    if (!ResolveKnownOption(name, strict, ignored, longName)) {
        return true;
    }
    if (!FindDefinition(longName)->hasValue) {
        parseError = QStringLiteral("the option %1 takes no value").arg(name);
        LogError(QStringLiteral(
                     "CommandLineParserBase: Option '%1' should not have value, but was used with value "
                     "'%2'.")
                     .arg(name, value));
        return false;
    }
    // Property pairs branch off before the repeat check, because the option may be given many
    // times with different pairs.
    if (longName == OptionNames::Property) {
        return ParseAdditionalParameter(value);
    }
    // Only arguments are compared with what is already stored; for a settings file the insert
    // below simply replaces the earlier value.
    if (strict && !IsConsistentRepeat(longName, value)) {
        return false;
    }
    LogInfo(QStringLiteral("CommandLineParserBase: Parsed option '%1' with value '%2'")
                .arg(longName, LoggedValue(longName, value)));
    options.insert(longName, value);
    return true;
}

bool CommandLineParserBase::IsConsistentRepeat(const QString& longName, const QString& value)
{
    // Which of two differing values was meant cannot be known (an action of install and one of remove);
    // taking either would act on a guess. The settings file still overrides the arguments on purpose.
    const auto given = options.constFind(longName);
    // "--action install --action install" passes, while "install" followed by "remove" is refused.
    // The comparison is case-sensitive, so "Install" and "install" also differ.
    if (given == options.constEnd() || given.value() == value) {
        return true;
    }
    // These texts reach both the user and the log, so both values pass through LoggedValue, which
    // hides a proxy password.
    const QString first = LoggedValue(longName, given.value());
    const QString second = LoggedValue(longName, value);
    parseError = QStringLiteral("the option --%1 is given twice with different values '%2' and '%3'")
                     .arg(longName, first, second);
    LogError(QStringLiteral("CommandLineParserBase: Option '%1' is given twice with different values '%2' "
                            "and '%3'.")
                 .arg(longName, first, second));
    return false;
}

bool CommandLineParserBase::ParseOptionWithoutValue(const QString& name, bool strict)
{
    const QString ignored =
        QStringLiteral("CommandLineParserBase: Ignored unknown option '%1' without value.").arg(name);
    QString longName;
    if (!ResolveKnownOption(name, strict, ignored, longName)) {
        return true;
    }
    // This also catches a forgotten value: in "--log-dir --cli" the second element begins with
    // '-', so it is not taken as the directory.
    if (FindDefinition(longName)->hasValue) {
        parseError = QStringLiteral("the option %1 needs a value").arg(name);
        LogError(
            QStringLiteral("CommandLineParserBase: Option '%1' should have value, but was used without it.")
                .arg(name));
        return false;
    }
    // The presence of the key is what marks a flag as set. Repeating a flag is harmless, as the
    // same empty value is stored again.
    options.insert(longName, QString());
    return true;
}

// The text is split at the first '=': "a=b=c" gives the key "a" and the value "b=c". Blanks are
// trimmed from the key but kept in the value, and "a=" stores an empty value.
bool CommandLineParserBase::ParseAdditionalParameter(const QString& text)
{
    const int equals = text.indexOf(QLatin1Char('='));
    // The user gets one message for all three malformed shapes, such as "a", "=b" and " =b"; the
    // branches below differ only in what they log.
    if (equals < 0 || equals == 0 || text.left(equals).trimmed().isEmpty()) {
        parseError = QStringLiteral("the value '%1' of the option --%2 is not NAME=VALUE")
                         .arg(text, OptionNames::Property);
    }
    if (equals < 0) {
        LogError(QStringLiteral("CommandLineParser: No delimiter found for additional parameter value '%1'")
                     .arg(text));
        return false;
    }
    if (equals == 0) {
        LogError(
            QStringLiteral("CommandLineParser: No parameter name found for additional parameter value '%1'")
                .arg(text));
        return false;
    }
    const QString key = text.left(equals).trimmed();
    const QString value = text.mid(equals + 1);
    if (key.isEmpty()) {
        LogError(QStringLiteral(
                     "CommandLineParser: Empty parameter name given for additional parameter value '%1'")
                     .arg(text));
        return false;
    }
    // A later pair with the same key replaces the earlier one, without the repeat check that
    // ordinary options get.
    additionalParameters.insert(key, value);
    LogInfo(QStringLiteral("CommandLineParser: Parsed additional parameter '%1' with value '%2'")
                .arg(key, value));
    return true;
}

bool CommandLineParserBase::LoadConfigFile(const QString& optionName)
{
    const QString path = options.value(optionName);
    // Without a path there is nothing to load, and that is a success.
    if (path.isEmpty()) {
        return true;
    }
    // QSettings treats a missing file as one without keys, so a mistyped path would pass unnoticed
    // without this check. A directory is refused as well.
    if (!QFileInfo(path).isFile()) {
        throw ArgumentException(QStringLiteral("File %1 for option %2 not exist").arg(path, optionName));
    }
    const QSettings settings(path, QSettings::IniFormat);
    // A key inside a named section comes back with the section in front, as "section/key", and is
    // looked up under that whole name.
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        if (key.isEmpty()) {
            continue;
        }
        // For example, components=a,b arrives as the list "a" and "b" and is joined back to "a,b".
        const QVariant raw = settings.value(key);
        // An unquoted value with commas reads as a list; the option wants the text as written.
        const QString value = raw.typeId() == QMetaType::QStringList
                                  ? raw.toStringList().join(QLatin1Char(','))
                                  : raw.toString();
        // A flag is written with an empty value in the file, as in "silent=", while "silent=true"
        // fails because a flag takes no value. An option that needs a value fails when its value
        // is empty. Keys handled before a failure stay in the options.
        const bool ok =
            value.isEmpty() ? ParseOptionWithoutValue(key, false) : ParseOptionWithValue(key, value, false);
        if (!ok) {
            return false;
        }
    }
    return true;
}

void CommandLineParserBase::LoadEnvironmentOptions()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = environmentOptions.cbegin(); it != environmentOptions.cend(); ++it) {
        const QString value = environment.value(it.value());
        // An option already set keeps its value, and a variable set to an empty string counts as
        // absent. Programs that do not define the option skip it, so a shared registration does
        // them no harm.
        if (options.contains(it.key()) || value.isEmpty() || !FindDefinition(it.key())) {
            continue;
        }
        LogInfo(
            QStringLiteral("CommandLineParserBase: Option '%1' taken from the environment with value '%2'")
                .arg(it.key(), LoggedValue(it.key(), value)));
        options.insert(it.key(), value);
    }
}

void CommandLineParserBase::RecordInvalid(const QString& name)
{
    // An unknown option given several times is listed once, in the place of its first appearance.
    if (!invalidOptions.contains(name)) {
        invalidOptions.append(name);
    }
}

// Log and error texts that may show an option's value go through here; only the proxy is altered,
// since its value can carry a password.
QString CommandLineParserBase::LoggedValue(const QString& longName, const QString& value) const
{
    return longName == OptionNames::Proxy ? MaskProxyPassword(value) : value;
}

QString CommandLineParserBase::GetHelpText(const QString& applicationName, bool useHelpOrder) const
{
    const QString usage = Strings::Translate(Strings::CommandLineHelpTextSectionUsage).arg(applicationName);
    QList<CommandLineParameter> candidates;
    if (useHelpOrder) {
        for (const CommandLineParameter& entry : helpOrder) {
            // The help order supplies names and their sequence; the text and the letter come from
            // the registered definition. A name this parser does not define is left out of the
            // help.
            if (const CommandLineParameter* registered = FindDefinition(entry.name)) {
                candidates.append(*registered);
            }
        }
    } else {
        candidates = definitions.values();
    }

    QStringList lines;
    QChar propertyLetter;
    bool propertyListed = false;
    for (const CommandLineParameter& definition : std::as_const(candidates)) {
        if (!definition.helpKey) {
            continue;
        }
        const QString help = Strings::Translate(definition.helpKey);
        lines.append(definition.shortName.isNull()
                         ? QStringLiteral("    --%1 - %2").arg(definition.name, help)
                         : QStringLiteral("    -%1, --%2 - %3")
                               .arg(QString(definition.shortName), definition.name, help));
        if (definition.name == OptionNames::Property) {
            propertyListed = true;
            // Kept for the additional-parameters section below, which shows the letter as well as
            // the long name.
            propertyLetter = definition.shortName;
        }
    }
    const QString optionsSection =
        Strings::Translate(Strings::CommandLineHelpTextSectionOptions).arg(lines.join(QLatin1Char('\n')));
    // The sections on additional and IDE parameters explain the property option, so they are left
    // out when its own line is not in the list.
    if (!propertyListed) {
        return QStringLiteral("%1\n\n%2\n").arg(usage, optionsSection);
    }

    const QString additional = Strings::Translate(Strings::CommandLineHelpTextSectionAdditionalParameters)
                                   .arg(QString(propertyLetter), OptionNames::Property);
    const QString ideSection =
        Strings::Translate(Strings::CommandLineHelpTextSectionIDEParametersHeader) +
        QStringLiteral("\n\n%1\n%2")
            .arg(Strings::Translate(Strings::IDENameEclipse),
                 Strings::Translate(Strings::CommandLineHelpTextSectionIDEParametersEclipse)) +
        QStringLiteral("\n\n%1\n%2")
            .arg(Strings::Translate(Strings::IDENameVisualStudio),
                 Strings::Translate(Strings::CommandLineHelpTextSectionIDEParametersVisualStudio));
    return QStringLiteral("%1\n\n%2\n\n%3\n\n%4\n").arg(usage, optionsSection, additional, ideSection);
}

} // namespace BramoInstaller::Core::CommandLine
