/*
 * Turns argc and argv into the one executor that will carry out the run. The signed manifest is
 * loaded first, then the command line is checked, and only then do the options pick a mode, the
 * first matching group winning. The parser is owned here until a mode is chosen and then moves
 * into the executor. The executable's path and checksums from the manifest serve the GUI branch,
 * whose display probes need them.
 */
#include "installer/frontend/InstallExecutorFactory.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/InstallerManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/PathUtils.h"
#include "core/utils/RunningProcesses.h"
#include "installer/frontend/InstallExecutorGUI.h"
#include "installer/frontend/InstallExecutorNoInstallerMode.h"
#include "installer/frontend/InstallExecutorServiceMode.h"
#include "installer/frontend/InstallExecutorSilent.h"
#include "installer/frontend/StartupChecks.h"
#include "installer/frontend/StartupTranslation.h"

#include <QDir>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;
using Core::CommandLine::BootstrapperInstallerCommandLineParser;

namespace {

// Thrown as the message of each refusal in CheckCommandLine and of an unavailable display. The
// text for the user has been printed to the console before the throw, so this one carries no
// details.
const QString CommandLineException = QStringLiteral("CommandLineException");

// An empty list of names gives false.
bool AnyIsSet(const BootstrapperInstallerCommandLineParser& parser, const QStringList& names)
{
    for (const QString& name : names) {
        if (parser.IsSet(name)) {
            return true;
        }
    }
    return false;
}

// What the factory needs of the signed installer manifest: the installer executable and its checksums.
struct InstallerExecutable
{
    // The program folder joined with the file name from the manifest, so it does not depend on the
    // current directory.
    QString path;
    QList<DataModel::CheckSum> checksums;
};

// Throws if the manifest has no payload, so a returned value names an executable.
InstallerExecutable LoadInstallerExecutable(const QString& programFolder)
{
    const QString manifestPath =
        QDir::toNativeSeparators(QDir::cleanPath(programFolder + QStringLiteral("/installer.json")));
    // Read once, checked and parsed from the same bytes; the command line is not even read before this.
    const std::unique_ptr<DataModel::InstallerManifest> manifest =
        DataModel::LoadSignedManifest<DataModel::InstallerManifest>(manifestPath);
    const QList<DataModel::Payload> payloads = manifest->GetPayloads();
    // This check must stay ahead of first(), which may not be called on an empty list.
    if (payloads.isEmpty()) {
        throw Core::CoreException(
            QStringLiteral("The installer manifest %1 names no installer executable.").arg(manifestPath));
    }
    // The first payload is taken as the installer executable and later ones are ignored, so the
    // order of payloads in the manifest matters.
    return {Core::Utils::CombinePaths(programFolder, payloads.first().GetFileName()),
            payloads.first().GetCheckSums()};
}

// Parses, validates and then looks for unknown options, stopping at the first stage that fails.
// Returning normally is the only sign of success. The translation object lives until the function
// returns, so it covers the texts of every stage.
void CheckCommandLine(BootstrapperInstallerCommandLineParser& parser, const QStringList& arguments)
{
    // The validators translate their texts as they make them.
    const StartupTranslation translation;
    const QString parseError = QStringLiteral("Command line arguments parse error");
    if (!parser.ParseReportingMissingSettings(arguments)) {
        // With a reason such as "x" the console shows "Command line arguments parse error: x";
        // without one it shows the bare text, with no dangling colon. The log gets the bare text
        // in both cases.
        const QString reason = parser.GetParseError();
        Core::Utils::PrintToConsole(
            reason.isEmpty() ? parseError : parseError + QStringLiteral(": ") + reason, true);
        Core::LogError(parseError);
        throw Core::CoreException(CommandLineException);
    }
    QString validationError;
    if (!parser.Validate(validationError)) {
        Core::Utils::PrintToConsole(
            QStringLiteral("Command line arguments validation error: %1").arg(validationError), true);
        Core::LogError(parseError);
        throw Core::CoreException(CommandLineException);
    }
    const QStringList invalid = parser.GetInvalidOptions();
    if (!invalid.isEmpty()) {
        // All unknown options are named at once, joined by commas, so "a" and "b" appear as "a,b".
        Core::Utils::PrintToConsole(QStringLiteral("Command line arguments contain invalid options: ") +
                                        invalid.join(QLatin1Char(',')),
                                    true);
        throw Core::CoreException(CommandLineException);
    }
}

// The GUI needs a display that answers; accelerated graphics only decide the scene graph.
std::unique_ptr<InstallExecutor>
CreateGuiExecutor(std::unique_ptr<BootstrapperInstallerCommandLineParser> parser, int argc, char** argv,
                  const InstallerExecutable& executable)
{
    // The display is probed first, since without one the choice of rendering has no meaning.
    if (!GuiModeIsAvailable(executable.path, executable.checksums)) {
        Core::Utils::PrintToConsole(
            QStringLiteral("Cannot run in GUI mode. Please use `--silent` command-line "
                           "parameter to run the installer in silent mode"),
            true);
        Core::LogError(QStringLiteral("Gui mode is not available"));
        throw Core::CoreException(CommandLineException);
    }
    // A user who already set the variable to "software" skips the acceleration probe. The probe
    // takes the address of argc, so a change it makes to the count reaches the executor created
    // below.
    bool softwareRendering = qgetenv("QT_QUICK_BACKEND") == QByteArrayLiteral("software");
    if (!softwareRendering &&
        !HardwareAccelerationIsAvailable(&argc, argv, executable.path, executable.checksums)) {
        Core::Log::LogUserMessage(
            QStringLiteral("Hardware acceleration is not fully supported, going with software acceleration"));
        softwareRendering = true;
    }
    Core::Log::LogUserMessage(QStringLiteral("Installer is started in GUI mode"));
    // The parser is asked for Config here because the return statement moves it away.
    RegisterUserInterfaceMode(QStringLiteral("gui"), QStringLiteral("gui"), parser->IsSet(Names::Config));
    // Qt wants the graphics API chosen before the first Quick window exists, so this comes before
    // the executor is made.
    if (softwareRendering) {
        InstallExecutorGUI::SetSoftwareSceneGraph();
    }
    return std::make_unique<InstallExecutorGUI>(std::move(parser), argc, argv);
}

} // namespace

// An empty name leaves its field unrecorded, while silentConfig is recorded in every case: "",
// "gui" and false give userInterfaceMode "gui" and silentConfig "0", with no UIMode.
void RegisterUserInterfaceMode(const QString& mode, const QString& userInterfaceMode, bool silentConfig)
{
    if (!mode.isEmpty()) {
        Core::Stat::RegField({QStringLiteral("UIMode"), mode});
    }
    if (!userInterfaceMode.isEmpty()) {
        Core::Stat::RegField({QStringLiteral("userInterfaceMode"), userInterfaceMode});
    }
    Core::Stat::RegField(
        {QStringLiteral("silentConfig"), silentConfig ? QStringLiteral("1") : QStringLiteral("0")});
}

std::unique_ptr<InstallExecutor> CreateInstallExecutor(int argc, char** argv)
{
    auto parser = std::make_unique<BootstrapperInstallerCommandLineParser>();
    const QStringList arguments = Core::Utils::ArgumentsFromUtf8(argc, argv);
    const QString programFolder = RunningProgramFolder();
    const InstallerExecutable executable = LoadInstallerExecutable(programFolder);
    CheckCommandLine(*parser, arguments);

    // The order of these groups is the precedence: Help together with Silent ends up here, not in
    // silent mode. This branch passes on no argc or argv and records no user interface mode.
    if (AnyIsSet(*parser, {Names::SelfRemove, Names::Help, Names::DetectDisplay, Names::DetectOpenGL})) {
        Core::LogInfo(QStringLiteral("Installer is started in no-installer mode"));
        return std::make_unique<InstallExecutorNoInstallerMode>(std::move(parser));
    }
    // Tested before the silent options, so ListProducts with Silent runs in service mode.
    if (AnyIsSet(*parser, {Names::ListComponents, Names::ListProducts, Names::ListInstances,
                           Names::ShowBramoUlvenorConsent})) {
        Core::LogInfo(QStringLiteral("Installer is started in service mode"));
        return std::make_unique<InstallExecutorServiceMode>(std::move(parser), argc, argv);
    }
    if (AnyIsSet(*parser, {Names::Silent, Names::Cli})) {
        Core::Log::LogUserMessage(QStringLiteral("Installer is started in silent mode"));
        // Recorded before the return, since the parser is empty once moved.
        RegisterUserInterfaceMode(QStringLiteral("silent"), QStringLiteral("silent"),
                                  parser->IsSet(Names::Config));
        return std::make_unique<InstallExecutorSilent>(std::move(parser), argc, argv);
    }
    // With no mode option set the GUI is the default, and it is the one branch that can still
    // refuse after the command line has passed.
    return CreateGuiExecutor(std::move(parser), argc, argv, executable);
}

} // namespace BramoInstaller::InstallClient
