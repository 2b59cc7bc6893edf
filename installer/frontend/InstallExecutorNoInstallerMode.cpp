#include "installer/frontend/InstallExecutorNoInstallerMode.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "core/platform/Elevation.h"
#include "core/utils/MessageHandlers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQmlApplicationEngine>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;

namespace {

// Qt ends the process when a window application cannot reach a display, before any screen could be asked
// for; without a display variable or a chosen platform plug-in there is none to reach.
bool DisplayReachable()
{
    return Platform::Elevation::HasDisplay() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

InstallExecutorNoInstallerMode::InstallExecutorNoInstallerMode(std::unique_ptr<Parser> parser)
    : InstallExecutor(std::move(parser), 0, nullptr),
      metaVariables(std::make_shared<MetaVariables::MetaVariablesManager>())
{
    skipElevation = true;
    metaVariables->AddSearcher(
        std::make_shared<MetaVariables::StandardLocationSearcher>(metaVariables.get()));
    application = std::make_unique<QCoreApplication>(argumentCount, argumentVector);
}

InstallExecutorNoInstallerMode::~InstallExecutorNoInstallerMode()
{
    metaVariables.reset();
}

void InstallExecutorNoInstallerMode::Initialize()
{
    if (application == nullptr) {
        return;
    }
    LoadTranslation();
    MoveLogFiles();
}

void InstallExecutorNoInstallerMode::Finalize() {}

int InstallExecutorNoInstallerMode::Execute()
{
    if (parser->IsSet(Names::Help)) {
        return RunHelp();
    }
    if (parser->IsSet(Names::SelfRemove)) {
        Core::LogInfo(QStringLiteral("Run in selfremove mode"));
        // The self-removal run itself comes with its own change; nothing is removed yet.
        Core::LogError(QStringLiteral("Self-removal is not available in this build"));
        return 1;
    }
    if (parser->IsSet(Names::DetectDisplay)) {
        Core::LogInfo(QStringLiteral("Run in DetectDisplay mode"));
        return DetectDisplay();
    }
    if (parser->IsSet(Names::DetectOpenGL)) {
        Core::LogInfo(QStringLiteral("Run in DetectHardwareAcceleration mode"));
        return DetectHardwareAcceleration();
    }
    Core::LogError(QStringLiteral("Unknown mode for no installer mode"));
    return 1;
}

int InstallExecutorNoInstallerMode::RunHelp()
{
    Core::LogInfo(QStringLiteral("Run in help mode"));
    Core::LogInfo(QStringLiteral("<Installer> >>> Run help mode"));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString help = parser->GetHelpText(program, true);
    Core::LogInfo(
        QStringLiteral("Application usage help requested by user. Help message provided: %1").arg(help));
    Core::Utils::PrintToConsole(help, false);
    return 0;
}

void InstallExecutorNoInstallerMode::CreateWindowApplication()
{
    application.reset();
    application = std::make_unique<QApplication>(argumentCount, argumentVector);
}

int InstallExecutorNoInstallerMode::DetectDisplay()
{
    Core::LogInfo(QStringLiteral("Run display detection"));
    if (!DisplayReachable()) {
        throw Core::CoreException(QStringLiteral("No GUI available"));
    }
    CreateWindowApplication();
    if (QGuiApplication::screens().isEmpty()) {
        throw Core::CoreException(QStringLiteral("No GUI available"));
    }
    Core::LogInfo(QStringLiteral("Display detection succeed"));
    return 0;
}

int InstallExecutorNoInstallerMode::DetectHardwareAcceleration()
{
    Core::LogInfo(QStringLiteral("Run hardware acceleration detection"));
    Core::Utils::SetExitOnCritical(true);
    if (!DisplayReachable()) {
        throw Core::CoreException(QStringLiteral("No GUI available"));
    }
    CreateWindowApplication();
    Core::LogDebug(QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGL
                       ? QStringLiteral("LibGL is detected")
                       : QStringLiteral("LibGLSE is detected"));
    int result = 0;
    {
        QQmlApplicationEngine engine;
        Core::LogInfo(QStringLiteral("Loading test qml..."));
        engine.load(QUrl(QStringLiteral("qrc:/qml/TestWindow.qml")));
        const QList<QObject*> roots = engine.rootObjects();
        if (roots.isEmpty()) {
            Core::LogError(QStringLiteral("Cannot start QML engine"));
            result = 1;
        } else if (roots.first() == nullptr) {
            Core::LogError(QStringLiteral("Cannot load the GUI: qml root object is null!"));
            result = 1;
        }
    }
    return result;
}

} // namespace BramoInstaller::InstallClient
