#include "core/commandline/BootstrapperInstallerCommandLineParser.h"

#include "core/commandline/CommandLineOptionNames.h"
#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QHash>

namespace BramoInstaller::Core::CommandLine {

namespace {

using Strings = UserVisibleStringsBase;
namespace Names = OptionNames;

const QList<CommandLineParameter>& OwnDefinitions()
{
    static const QList<CommandLineParameter> list = {
        {Strings::CommandLineHelpTextParamSilent, false, QLatin1Char('s'), Names::Silent},
        {nullptr, false, QLatin1Char('c'), Names::Cli},
        {nullptr, true, QChar(), Names::DownloadUrlReplacement},
        {nullptr, false, QChar(), Names::SelfRemove},
        {Strings::CommandLineHelpTextParamInstallDir, true, QChar(), Names::InstallDir},
        {Strings::CommandLineHelpTextParamDownloadDir, true, QChar(), Names::DownloadDir},
        {nullptr, false, QChar(), Names::DetectDisplay},
        {nullptr, false, QChar(), Names::DetectOpenGL},
        {Strings::CommandLineHelpTextParamProxy, true, QChar(), Names::Proxy},
        {nullptr, true, QChar(), Names::ProxyFile},
        {Strings::CommandLineHelpTextParamProductId, true, QChar(), Names::ProductId},
        {Strings::CommandLineHelpTextParamProductVersion, true, QChar(), Names::ProductVer},
        {Strings::CommandLineHelpTextParamProductLanguage, true, QChar(), Names::ProductLang},
        {Strings::CommandLineHelpTextParamPackagePath, true, QChar(), Names::PackagePath},
        {Strings::CommandLineHelpTextParamEula, true, QChar(), Names::Eula},
        {Strings::CommandLineHelpTextParamInstallAction, true, QChar(), Names::Action},
        {Strings::CommandLineHelpTextParamDownloadCache, true, QChar(), Names::DownloadCache},
        {Strings::CommandLineHelpTextParamComponents, true, QChar(), Names::Components},
        {Strings::CommandLineHelpTextParamBramoUlvenorConsent, true, QChar(), Names::BramoUlvenorConsent},
        {Strings::CommandLineHelpTextParamShowBramoUlvenorConsent, false, QChar(),
         Names::ShowBramoUlvenorConsent},
        {nullptr, true, QChar(), Names::ContinueWithOptionalError},
        {Strings::CommandLineHelpTextParamListInstances, false, QChar(), Names::ListInstances},
        {Strings::CommandLineHelpTextParamListProducts, false, QChar(), Names::ListProducts},
        {Strings::CommandLineHelpTextParamListComponents, false, QChar(), Names::ListComponents},
        {Strings::CommandLineHelpTextParamInstance, true, QChar(), Names::Instance},
        {nullptr, true, QChar(), Names::DownloadTimeout},
    };
    return list;
}

// The help order names options only; letters, value flags and keys come from the registered definitions.
const QStringList& HelpOrderNames()
{
    static const QStringList names = {
        Names::Cli,
        Names::Silent,
        Names::Eula,
        Names::Action,
        Names::Config,
        Names::Components,
        Names::ListInstances,
        Names::ListProducts,
        Names::ProductId,
        Names::ProductVer,
        Names::ProductLang,
        Names::ListComponents,
        Names::PackagePath,
        Names::InstallDir,
        Names::LogDir,
        Names::Proxy,
        Names::DownloadCache,
        Names::DownloadDir,
        Names::BramoUlvenorConsent,
        Names::ShowBramoUlvenorConsent,
        Names::Help,
        Names::ContinueWithOptionalError,
        Names::IgnoreErrors,
        Names::DownloadUrlReplacement,
        Names::SelfRemove,
        Names::DetectDisplay,
        Names::DetectOpenGL,
        Names::Instance,
        Names::Property,
    };
    return names;
}

const QString Tag = QStringLiteral("<BootstrapperInstallerCommandLineParser> ");

// One optional rule whose callback writes the pass line or the failure line.
CommandLineParameterValidator Rule(const QString& name, std::function<bool(const QString&)> passes,
                                   const QString& passText, const QString& failureText)
{
    CommandLineParameterValidator validator(
        name, {}, {}, [passes = std::move(passes), passText, failureText](QString value, QString&) {
            if (passes(value)) {
                LogInfo(Tag + passText);
                return true;
            }
            LogError(Tag + failureText);
            return false;
        });
    validator.SetOptional(true);
    return validator;
}

} // namespace

BootstrapperInstallerCommandLineParser::BootstrapperInstallerCommandLineParser()
{
    yesNoCheck = [](QString value, QString&) {
        if (ParseYesNoAnswer(value) != AnswerNone) {
            LogInfo(Tag + QStringLiteral("Yes/No validation parameter passed"));
            return true;
        }
        LogError(Tag + QStringLiteral("Yes/No validation parameter failed"));
        return false;
    };
    AddDefinitions(OwnDefinitions());
    for (const QString& name : HelpOrderNames()) {
        helpOrder.append({nullptr, false, QChar(), name});
    }
    SetParamtersValidators();
    AddPropertyDefinition();
    AddEnvironmentOption(Names::Proxy, ProxyEnvironmentVariable);
}

int BootstrapperInstallerCommandLineParser::ParseEulaAnswer(const QString& value)
{
    static const QHash<QString, int> answers = {
        {QStringLiteral("accept"), AnswerAccept},
        {QStringLiteral("decline"), AnswerDecline},
    };
    return answers.value(value, AnswerNone);
}

bool BootstrapperInstallerCommandLineParser::LicenceAllows(InstallMode mode) const
{
    if (mode != InstallMode::Install && mode != InstallMode::Modify) {
        return true;
    }
    return IsSet(Names::Eula) && ParseEulaAnswer(GetValue(Names::Eula)) == AnswerAccept;
}

int BootstrapperInstallerCommandLineParser::ParseYesNoAnswer(const QString& value)
{
    static const QHash<QString, int> answers = {
        {QStringLiteral("yes"), AnswerYes},
        {QStringLiteral("no"), AnswerNo},
        {QStringLiteral("accept"), AnswerAccept},
        {QStringLiteral("decline"), AnswerDecline},
    };
    return answers.value(value, AnswerNone);
}

void BootstrapperInstallerCommandLineParser::SetParamtersValidators()
{
    const QString passed = QStringLiteral("Validation passed");
    CommandLineParameterValidator consent(Names::BramoUlvenorConsent, {}, {}, yesNoCheck);
    consent.SetOptional(true);
    CommandLineParameterValidator continueOnError(Names::ContinueWithOptionalError, {}, {}, yesNoCheck);
    continueOnError.SetOptional(true);

    AddValidators({
        Rule(
            Names::Components,
            [](const QString& v) { return ParseComponents(v).kind != CommandLineComponentsKind::Invalid; },
            QStringLiteral("Validation components command line parameter passed"),
            QStringLiteral("Incorrect components set is provided")),
        Rule(
            Names::Action, [](const QString& v) { return GetInstallMode(v) != InstallMode::None; }, passed,
            QStringLiteral("No valid action provided")),
        Rule(
            Names::Eula, [](const QString& v) { return ParseEulaAnswer(v) != AnswerNone; }, passed,
            QStringLiteral("No eula acceptance provided")),
        Rule(
            Names::Proxy, [](const QString& v) { return !ParseProxy(v).host.isEmpty(); },
            QStringLiteral("Proxy validation passed"), QStringLiteral("Fail validate proxy parameter")),
        Rule(
            Names::DownloadUrlReplacement,
            [](const QString& v) { return !ParseDownloadUrlReplacement(v).isEmpty(); },
            QStringLiteral("DownloadURLReplacement validation passed"),
            QStringLiteral("Fail validate DownloadURLReplacement parameter")),
        consent,
        continueOnError,
        Rule(
            Names::DownloadTimeout, [](const QString& v) { return ParseDownloadTimeout(v) > 0; },
            QStringLiteral("Download time-out validation passed"),
            QStringLiteral("Invalid download time-out provided")),
        // The instance id names a folder below the cache roots, so it must not be able to leave them.
        Rule(
            Names::Instance, [](const QString& v) { return IsValidInstanceId(v); },
            QStringLiteral("Instance validation passed"), QStringLiteral("Invalid instance id provided")),
    });
}

} // namespace BramoInstaller::Core::CommandLine
