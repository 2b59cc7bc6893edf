#include "bootstrapper/BootstrapperEntry.h"

#include "bootstrapper/ApplicationHolder.h"
#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/InstallClientArguments.h"
#include "bootstrapper/ProgramIntegrity.h"
#include "bootstrapper/Relaunch.h"
#include "bootstrapper/ui/CliMode.h"
#include "bootstrapper/ui/GuiMode.h"
#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/commandline/CredentialMasking.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/log/LogNamingPolicyUnified.h"
#include "core/manifest/BootstrapperManifest.h"
#include "core/platform/BrokenPipeSignal.h"
#include "core/platform/TerminationSignals.h"
#include "core/strings/TranslationFile.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/MessageHandlers.h"
#include "core/utils/RunningProcesses.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <exception>
#include <memory>

namespace BramoInstaller::Bootstrapper {

namespace Names = Core::CommandLine::OptionNames;
using Core::UserVisibleStringsBase;
using Core::CommandLine::BootstrapperInstallerCommandLineParser;

namespace {

const QString Tag = QStringLiteral("<Bootstrapper> ");

void SetUpTranslation(Core::TranslationFile& translator)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    translator.Load(QStringLiteral("bootstrapper"), QLocale());
}

int RunHelpMode(const BootstrapperInstallerCommandLineParser& parser)
{
    if (QCoreApplication::instance() == nullptr) {
        throw Core::ArgumentException(QStringLiteral("RunHelpMode: Null QCoreApplication provided"));
    }
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString help = parser.GetHelpText(program, true);
    Core::LogInfo(
        QStringLiteral("Application usage help requested by user. Help message provided: %1").arg(help));
    Core::Utils::PrintToConsole(help, false);
    return 0;
}

// The result of the steps before the flow branches into console or window: set when the flow ends early.
struct EarlyEnd
{
    bool ended = false;
    int code = 0;
};

EarlyEnd CheckCommandLine(BootstrapperInstallerCommandLineParser& parser, const QStringList& arguments)
{
    if (!parser.ParseReportingMissingSettings(arguments)) {
        Core::Utils::PrintToConsole(parser.GetRefusalText(), true);
        return {true, 3};
    }
    const QStringList invalid = parser.GetInvalidOptions();
    if (!invalid.isEmpty()) {
        Core::Utils::PrintToConsole(
            UserVisibleStringsBase::Translate(BootstrapperStrings::IncorrectOptionsMessage)
                .arg(invalid.join(QStringLiteral(", "))),
            true);
        return {true, 3};
    }
    return {};
}

bool MoveLogToUserFolder(const BootstrapperInstallerCommandLineParser& parser)
{
    if (!parser.IsSet(Names::LogDir)) {
        return false;
    }
    Core::LogInfo(Tag + QStringLiteral("Move log files to the path provided by user"));
    LogPolicy().SetLogDirectory(parser.GetValue(Names::LogDir));
    const bool moved = Core::Log::UpdateLocation(LogPolicy());
    if (!moved) {
        LogPolicy().SetLogDirectory(QString());
    }
    return moved;
}

void MoveLogToManifestFolder(Bootstrapper& bootstrapper)
{
    Core::LogInfo(Tag + QStringLiteral("Using manifest data to construct path for log files"));
    const auto manifest = bootstrapper.GetDataManager().GetBootstrapperManifest();
    LogPolicy().SetLogFolderPrefix(manifest ? manifest->GetLogFolderPrefix() : QString());
    if (!Core::Log::UpdateLocation(LogPolicy())) {
        LogPolicy().SetLogFolderPrefix(QString());
    }
}

void ApplyNetworkOptions(Bootstrapper& bootstrapper, const BootstrapperInstallerCommandLineParser& parser)
{
    if (parser.IsSet(Names::Proxy)) {
        const Core::CommandLine::CommandLineProxy proxy =
            BootstrapperInstallerCommandLineParser::ParseProxy(parser.GetValue(Names::Proxy));
        bootstrapper.SetProxySettings(false, proxy.host, proxy.port, proxy.user, proxy.password);
    }
    if (parser.IsSet(Names::DownloadUrlReplacement)) {
        bootstrapper.SetDownloadUrlReplacement(
            BootstrapperInstallerCommandLineParser::ParseDownloadUrlReplacement(
                parser.GetValue(Names::DownloadUrlReplacement)));
    }
    if (parser.IsSet(Names::PackagePath)) {
        bootstrapper.SetPackagesPath(parser.GetValue(Names::PackagePath));
    }
}

// A user who started the setup from the desktop sees no console: the window says that the setup data did
// not load, and why. Without a display the console line is all there is.
void ReportLoadFailureInWindow(ApplicationHolder& holder, Bootstrapper& bootstrapper,
                               Core::TranslationFile& translator)
{
    if (!GuiModeIsAvailable(bootstrapper.GetDataManager().GetExecutableCheckSums())) {
        return;
    }
    bootstrapper.SetCliRequired(false);
    Core::Log::FlushLogMessages();
    holder.ResetWindow();
    SetUpTranslation(translator);
    RunGuiMode(holder.Get(), bootstrapper);
}

} // namespace

Core::LogNamingPolicyUnified& LogPolicy()
{
    static Core::LogNamingPolicyUnified policy(QStringLiteral("bootstrapper"));
    return policy;
}

// Listing and the consent question: no install runs.
bool IsServiceMode(const BootstrapperInstallerCommandLineParser& parser)
{
    for (const QString& name :
         {Names::ListComponents, Names::ListProducts, Names::ListInstances, Names::ShowBramoUlvenorConsent}) {
        if (parser.IsSet(name)) {
            return true;
        }
    }
    return false;
}

bool IsConsoleMode(const BootstrapperInstallerCommandLineParser& parser)
{
    return parser.IsSet(Names::Silent) || parser.IsSet(Names::Cli) || IsServiceMode(parser);
}

// The installer refuses a console install or modify whose licence is not accepted; asked only after the
// bootstrapper had laid the installer and Mervik down, it would leave them behind with no product to take
// them away again. The same refusal therefore comes first, in the installer's words.
bool LicenceRefused(const BootstrapperInstallerCommandLineParser& parser)
{
    if (!parser.IsSet(Names::Silent) && !parser.IsSet(Names::Cli)) {
        return false;
    }
    if (IsServiceMode(parser)) {
        return false;
    }
    Core::InstallMode mode = Core::InstallMode::Install;
    if (parser.IsSet(Names::Action)) {
        mode = BootstrapperInstallerCommandLineParser::GetInstallMode(parser.GetValue(Names::Action));
    }
    if (parser.LicenceAllows(mode)) {
        return false;
    }
    Core::LogError(Tag + QStringLiteral("The licence is not accepted: nothing is installed."));
    Core::Utils::PrintTranslatedToConsole(UserVisibleStringsBase::SilentErrorDescriptionEULANotAccepted,
                                          true);
    return true;
}

int DetectDisplay(ApplicationHolder& holder)
{
    Core::LogInfo(QStringLiteral("Display detection requested"));
    Core::Log::FlushLogMessages();
    if (!ApplicationHolder::DisplayReachable()) {
        // A window application would end the process without a display; there is no screen to find.
        throw Core::CoreException(QStringLiteral("No GUI available"));
    }
    holder.ResetWindow();
    if (QGuiApplication::screens().isEmpty()) {
        throw Core::CoreException(QStringLiteral("No GUI available"));
    }
    Core::LogInfo(QStringLiteral("Display detection succeed"));
    return 0;
}

int RunBootstrapperFlow(ApplicationHolder& holder, int argc, char** argv)
{
    BootstrapperInstallerCommandLineParser parser;
    Core::TranslationFile translator;
    SetUpTranslation(translator);
    // Taken before anything can relaunch the program: the relaunch runs only this very file.
    ProgramIntegrity::Record(QCoreApplication::applicationFilePath());

    const EarlyEnd commandLine = CheckCommandLine(parser, Core::Utils::ArgumentsFromUtf8(argc, argv));
    if (commandLine.ended) {
        return commandLine.code;
    }
    const bool logMoved = MoveLogToUserFolder(parser);
    Core::LogInfo(Tag + QStringLiteral("Start loading bootstrapper data"));
    Bootstrapper& bootstrapper = Bootstrapper::Instance();

    if (parser.IsSet(Names::Help)) {
        return RunHelpMode(parser);
    }
    QString validationError;
    if (!parser.Validate(validationError)) {
        Core::Utils::PrintToConsole(
            QStringLiteral("Command line arguments validation error: %1").arg(validationError), true);
        return 3;
    }
    if (parser.IsSet(Names::DetectDisplay)) {
        return DetectDisplay(holder);
    }
    if (parser.IsSet(Names::Action)) {
        const QString action = parser.GetValue(Names::Action);
        Core::LogInfo(QStringLiteral("Install mode is set to '%1'").arg(action));
        bootstrapper.SetInstallMode(BootstrapperInstallerCommandLineParser::GetInstallMode(action));
    }
    if (LicenceRefused(parser)) {
        return 3;
    }
    if (IsServiceMode(parser)) {
        bootstrapper.SetNoAdminRightsNeeded();
        Core::LogInfo(QStringLiteral("Restarting with UAC will be skipped because admin rights are not "
                                     "necessarily required for this action."));
    }
    if (!bootstrapper.LoadData()) {
        Core::LogError(
            QStringLiteral("The bootstrapper manifest has not been loaded, cannot start command line flow"));
        Core::Utils::PrintTranslatedToConsole(BootstrapperStrings::CliMessageManifestError, true);
        if (!IsConsoleMode(parser)) {
            ReportLoadFailureInWindow(holder, bootstrapper, translator);
        }
        return 1;
    }
    if (!logMoved) {
        MoveLogToManifestFolder(bootstrapper);
        // The run's folder lies beside those of the earlier runs.
        const QString runFolder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();
        bootstrapper.RemoveLeftoversOfEndedRuns(QFileInfo(runFolder).absolutePath());
    }
    if (bootstrapper.GetDataManager().GetRequireAdminRights()) {
        if (!parser.IsSet(Names::Admin)) {
            return RunRestartUACMode(holder.Get(), bootstrapper.GetDataManager().GetExecutableCheckSums(),
                                     parser.GetValue(Names::Proxy));
        }
        Core::LogWarning(QStringLiteral("Restarting with UAC is failed..."));
    }
    ApplyNetworkOptions(bootstrapper, parser);

    int result = 1;
    const bool consoleMode = IsConsoleMode(parser);
    // Each stage takes the interrupts while it runs; this one keeps those that come between the steps'
    // end and the installer's start for the launch, which does not start the installer then. It is made
    // under the application the stages run in.
    std::unique_ptr<Platform::TerminationSignals> interrupts;
    if (consoleMode) {
        bootstrapper.SetCliRequired(true);
        interrupts = std::make_unique<Platform::TerminationSignals>();
        result = RunCliMode(holder.Get(), bootstrapper);
    } else {
        if (!GuiModeIsAvailable(bootstrapper.GetDataManager().GetExecutableCheckSums())) {
            Core::Utils::PrintTranslatedToConsole(BootstrapperStrings::GuiMessageNoScreen, true);
            return 1;
        }
        bootstrapper.SetCliRequired(false);
        Core::Log::FlushLogMessages();
        holder.ResetWindow();
        SetUpTranslation(translator);
        interrupts = std::make_unique<Platform::TerminationSignals>();
        result = RunGuiMode(holder.Get(), bootstrapper);
    }
    if (result == 0) {
        result = LaunchInstallationClient(bootstrapper, parser, consoleMode);
    }
    return result;
}

int RunBootstrapper(int argc, char** argv)
{
    // Output piped into a reader that has gone must not end the steps half-way, with the lock left.
    Platform::BrokenPipeSignal::Disarm();
    Core::Log::UpdateLocation(LogPolicy());
    Core::Log::OpenLogFile(QString(), false, false);
    Core::Log::SetDebugLogLevel(true);
    Core::LogInfo(Tag + QStringLiteral(">>> THE BOOTSTRAPPER IS LAUNCHED <<<"));
    Core::Utils::WriteCachedQtMessages();

    const QStringList arguments = Core::Utils::ArgumentsFromUtf8(argc, argv);
    // Credentials of a proxy option never reach the log.
    Core::LogInfo(QStringLiteral("arguments: '%1'")
                      .arg(Core::CommandLine::MaskProxyArguments(arguments).join(QLatin1Char(';'))));
    int result = 1;
    {
        ApplicationHolder holder(argc, argv);
        try {
            BootstrapperInstallerCommandLineParser parser;
            // Only to choose the application: the flow parses again and refuses what does not parse.
            try {
                parser.Parse(arguments);
            } catch (const Core::ArgumentException&) {
            }
            const bool console = IsConsoleMode(parser) || parser.IsSet(Names::Help);
            QCoreApplication* application = console ? holder.ResetConsole() : holder.ResetWindow();
            if (application == nullptr) {
                Core::LogError(QStringLiteral("Failed to create Qt application"));
            } else {
                Core::Log::Instance().WriteFormatted(
                    Core::LogLevel::Info, false, Tag + QStringLiteral("Command line string: {}"),
                    Core::CommandLine::MaskProxyArguments(arguments).join(QLatin1Char(' ')));
                result = RunBootstrapperFlow(holder, argc, argv);
                holder.Reset();
            }
        } catch (const Core::CoreException& exception) {
            Core::LogError(Tag + QStringLiteral("Error: %1.").arg(exception.GetMessage()));
            result = 1;
        } catch (const std::exception& exception) {
            Core::LogError(Tag +
                           QStringLiteral("Exception: %1.").arg(QString::fromLocal8Bit(exception.what())));
            result = 1;
        }
    }
    Core::Log::Instance().WriteFormatted(
        Core::LogLevel::Info, false, Tag + QStringLiteral(">>> THE BOOTSTRAPPER FINISHED WITH CODE {} <<<"),
        result);
    Core::Log::CloseLogFile(false);
    return result;
}

} // namespace BramoInstaller::Bootstrapper
