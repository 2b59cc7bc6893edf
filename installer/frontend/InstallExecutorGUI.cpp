#include "installer/frontend/InstallExecutorGUI.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/CoreException.h"
#include "core/expression/ScriptEngine.h"
#include "core/log/Log.h"
#include "core/manifest/IDESources.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/ManifestEnums.h"
#include "core/platform/TerminationSignals.h"
#include "core/prerequisites/ExecutedPrerequisites.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/version/Version.h"
#include "installer/engine/IInstaller.h"
#include "installer/frontend/CommandLineChoices.h"
#include "installer/frontend/DataPresenter.h"
#include "installer/frontend/QmlLayer.h"
#include "installer/models/InstallerPage.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;

namespace {

const QString WindowLoaderUrl = QStringLiteral("qrc:/qml/WindowLoader.qml");
const QString SplashscreenUrl = QStringLiteral("qrc:/qml/Splashscreen.qml");
const QString MainWindowUrl = QStringLiteral("qrc:/qml/MainWindow.qml");
// The maker's web domain, under which Qt keeps the application's settings.
const QString OrganizationDomain = QStringLiteral("bramo.example");

// Each size of the built-in window icon, smallest first.
std::vector<QImage> DecodeBuiltInWindowIcon()
{
    std::vector<QImage> images;
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256, 512, 1024}) {
        QImage image(QStringLiteral(":/img/app-icon/common-%1x%1.png").arg(size));
        if (!image.isNull()) {
            images.push_back(std::move(image));
        }
    }
    return images;
}

} // namespace

InstallExecutorGUI::InstallExecutorGUI(std::unique_ptr<Parser> parser, int argc, char** argv)
    : InstallExecutor(std::move(parser), argc, argv)
{
    Core::LogInfo(QStringLiteral("Creating QGuiApplication..."));
    // A process has one application object; a host that made its own keeps it, if it can show windows.
    if (QCoreApplication::instance() == nullptr) {
        application = std::make_unique<QGuiApplication>(argumentCount, argumentVector);
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw Core::CoreException(
            QStringLiteral("qobject_cast failed to cast QCoreApplication to QGuiApplication"));
    }
    Core::LogInfo(QStringLiteral("QGuiApplication is created."));
    // Decoding the icon's eleven images (up to 1024 pixels square) need not hold up the engine's start;
    // the icon is the application's before the first window.
    builtInIconImages = std::async(std::launch::async, DecodeBuiltInWindowIcon);
}

InstallExecutorGUI::~InstallExecutorGUI()
{
    // The windows go before the objects their bindings read.
    qmlEngine.reset();
    qmlLayer.reset();
    presenter.reset();
    if (terminationSignals) {
        // The wizard has ended with its code: an interrupt from here until the process exits must not turn
        // it into a death by the signal.
        Platform::TerminationSignals::IgnoreUntilExit();
    }
}

void InstallExecutorGUI::SetSoftwareSceneGraph()
{
    Core::LogInfo(QStringLiteral("Setting SceneGraphBackend to software"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

int InstallExecutorGUI::Execute()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        Core::LogError(QStringLiteral("QGuiApplication is not initialized."));
        return 1;
    }
    if (installer == nullptr) {
        Core::LogError(QStringLiteral("Installer object is not initialized."));
        return 1;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Bramo"));
    QCoreApplication::setOrganizationDomain(OrganizationDomain);
    // Without it Ctrl-C in the terminal that started the wizard (or the bootstrapper's window), a stop
    // request or a closed terminal would end the wizard in the middle of its installation. Read by the
    // event loop: an interrupt during the steps before it is handled once it runs.
    terminationSignals = std::make_unique<Platform::TerminationSignals>();
    connect(terminationSignals.get(), &Platform::TerminationSignals::Received, this,
            &InstallExecutorGUI::Interrupt);
    installer->SetConsoleMode(false);
    installer->SetServiceMode(false);
    bool engineReady = false;
    try {
        const int initialized = installer->Initialize(false);
        if (initialized != 0) {
            Core::LogError(
                QStringLiteral("Install executor could not load package manager manifest, exiting."));
            return initialized;
        }
        engineReady = true;
        PrepareProduct();
    } catch (const Core::CoreException& exception) {
        // The window opens on the failure page and says what failed, where before the run ended with a
        // line on the console that a user who started the wizard never sees.
        if (!engineReady && Core::Log::GetUserInterfaceErrors().isEmpty()) {
            Core::LogUserInterfaceError(exception.GetMessage());
        }
        FailPreparation(exception.GetMessage());
    }

    SetBuiltInWindowIcon();
    EnsureQmlEngine();
    qmlEngine->rootContext()->setContextProperty(QStringLiteral("installerExecutor"), this);
    Core::LogInfo(QStringLiteral("Loading qml..."));
    qmlEngine->load(QUrl(WindowLoaderUrl));
    if (qmlEngine->rootObjects().isEmpty()) {
        Core::LogError(QStringLiteral("Cannot start QML engine with WindowLoader"));
        return 1;
    }
    QObject* root = qmlEngine->rootObjects().first();
    if (root == nullptr) {
        Core::LogError(QStringLiteral("Cannot load the GUI: qml root object is null!"));
        return 1;
    }
    QTimer::singleShot(0, root, [root] { QMetaObject::invokeMethod(root, "onEventLoopStarted"); });
    connect(root, SIGNAL(splashLoaded()), this, SLOT(FinishLoadingInstaller()));
    connect(installer.get(), &IInstaller::StatisticsSendingFinished, this, [this] {
        Core::LogInfo(QStringLiteral("Application GUI : processing statistics is finished"));
        statisticsFinished.exchange(true);
    });

    Core::LogInfo(QStringLiteral("Qml loaded. Starting the application event loop..."));
    const int loopResult = QGuiApplication::exec();
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Qt application finished with code {}"), loopResult);
    WaitForStatistics();
    // Finalize decides on the self-removal from the code the run ends with.
    exitCode = loopResult != 0 ? 1 : interruptExitCode >= 0 ? interruptExitCode : guiExitCode;
    return exitCode;
}

void InstallExecutorGUI::PrepareProduct()
{
    ChangeDownloadCache();
    if (parser->IsSet(Names::PackagePath)) {
        const QString path = parser->GetValue(Names::PackagePath);
        Core::LogInfo(QStringLiteral("Package path is set. Loading package from '%1'").arg(path));
        installer->LoadPackage(path);
    }
    ChooseActiveProduct();
    TakeSplashAndIcons();
    if (!splashScreen.isEmpty()) {
        // The splash window shows first; its splashLoaded signal continues the loading.
        SetWindowSource(SplashscreenUrl);
        return;
    }
    LoadInstallerAndProduct();
}

void InstallExecutorGUI::ChangeDownloadCache()
{
    QString requested;
    QString current;
    switch (ChangeDownloadCacheFromCommandLine(requested, current)) {
    case DownloadCacheChange::Changed:
        Core::LogInfo(QStringLiteral("Changed location of download cache to '%1'").arg(requested));
        break;
    case DownloadCacheChange::Locked:
        Core::LogWarning(
            QStringLiteral("Cannot change location of download cache to '%1', because it is locked to '%2'.")
                .arg(requested, current));
        break;
    case DownloadCacheChange::None:
        break;
    }
}

void InstallExecutorGUI::ChooseActiveProduct()
{
    QString id;
    QString version;
    QString language;
    GetRequestedProduct(id, version, language);
    if (id.isEmpty()) {
        return;
    }
    const Core::InstallMode mode = Parser::GetInstallMode(parser->GetValue(Names::Action));
    // The result does not stop the wizard: its pages show what became of the product.
    const int result = mode == Core::InstallMode::None
                           ? installer->SetActiveProduct(id, version, language)
                           : installer->SetActiveProduct(id, version, language, mode);
    Core::LogInfo(QStringLiteral("Setting '%1' as active product with action %2 returned %3")
                      .arg(DataModel::Manifest::GenerateObjectId(id, version, language))
                      .arg(static_cast<int>(mode))
                      .arg(result));
}

void InstallExecutorGUI::SetBuiltInWindowIcon()
{
    if (!builtInIconImages.valid()) {
        return;
    }
    QIcon icon;
    for (const QImage& image : builtInIconImages.get()) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QGuiApplication::setWindowIcon(icon);
}

void InstallExecutorGUI::TakeSplashAndIcons()
{
    // The product's own icons, when it names any, take the built-in one's place.
    SetBuiltInWindowIcon();
    const PictureResult splash = installer->GetSplashScreen();
    splashScreen = splash.picture;
    splashScaleFactor = splash.scaleFactor;
    const QStringList icons = installer->GetIcons();
    if (icons.isEmpty()) {
        return;
    }
    QIcon icon;
    for (const QString& file : icons) {
        icon.addFile(file);
    }
    QGuiApplication::setWindowIcon(icon);
}

void InstallExecutorGUI::FinishLoadingInstaller()
{
    // Reached from the splash window's signal too, where nothing above would catch an exception.
    try {
        LoadInstallerAndProduct();
    } catch (const Core::CoreException& exception) {
        FailPreparation(exception.GetMessage());
    }
}

void InstallExecutorGUI::LoadInstallerAndProduct()
{
    Core::LogInfo(QStringLiteral("Loading installer cache..."));
    installer->LoadInstallerCache();
    Core::LogInfo(QStringLiteral("Installer cache is loaded."));
    if (!installer->HasActiveProduct()) {
        LoadMainWindow();
        return;
    }
    connect(installer.get(), &IInstaller::LoadProductUnifiedPackagesComplete, this,
            &InstallExecutorGUI::LoadProductUnifiedPackagesComplete, Qt::QueuedConnection);
    installer->LoadProductUnifiedPackages();
}

void InstallExecutorGUI::FailPreparation(const QString& message)
{
    Core::LogError(message);
    packageValid = false;
    LoadMainWindow();
}

void InstallExecutorGUI::LoadProductUnifiedPackagesComplete(bool valid)
{
    packageValid = valid;
    connectionLost = !valid && installer->HasProductLoadingLostConnection();
    if (valid && !ApplyCommandLineChoices()) {
        return;
    }
    LoadMainWindow();
}

bool InstallExecutorGUI::ApplyCommandLineChoices()
{
    // The wizard starts from what the command line chose, and refuses what the silent run refuses, in its
    // words and with its exit code. As in the silent run, the folder comes first: it can change what is
    // selectable, so the components are chosen once it is set.
    const Core::InstallMode mode = installer->GetInstallMode();
    if (mode == Core::InstallMode::Install && parser->IsSet(Names::InstallDir)) {
        connect(installer.get(), &IInstaller::InstallationLocationProcessed, this,
                &InstallExecutorGUI::InstallationLocationProcessed, Qt::UniqueConnection);
        installer->SetInstallationLocation(parser->GetValue(Names::InstallDir));
        return false;
    }
    if (mode == Core::InstallMode::Install || mode == Core::InstallMode::Modify) {
        return SelectCommandLineComponents();
    }
    return true;
}

bool InstallExecutorGUI::SelectCommandLineComponents()
{
    if (CommandLineChoices(*parser, *installer).SelectComponents()) {
        return true;
    }
    Core::Utils::PrintToConsole(
        Core::UserVisibleStringsBase::Translate("[SilentMessageFailSelectComponents]"), true);
    EndBeforeWindow(3);
    return false;
}

void InstallExecutorGUI::InstallationLocationProcessed(SetLocationStatus status, QString previousValue,
                                                       QString requestedValue,
                                                       QString restrictedSymbolsMessage,
                                                       MetaVariables::MetaVariablesManager* metaVariables)
{
    disconnect(installer.get(), &IInstaller::InstallationLocationProcessed, this,
               &InstallExecutorGUI::InstallationLocationProcessed);
    if (status != SetLocationStatus::Changed) {
        CommandLineChoices::PrintLocationRefusal(status, previousValue, requestedValue,
                                                 restrictedSymbolsMessage, metaVariables);
        EndBeforeWindow(1);
        return;
    }
    if (SelectCommandLineComponents()) {
        LoadMainWindow();
    }
}

void InstallExecutorGUI::EndBeforeWindow(int code)
{
    guiExitCode = code;
    QCoreApplication::exit(0);
}

void InstallExecutorGUI::LoadMainWindow()
{
    if (!disconnect(installer.get(), &IInstaller::LoadProductUnifiedPackagesComplete, this,
                    &InstallExecutorGUI::LoadProductUnifiedPackagesComplete)) {
        Core::LogInfo(QStringLiteral("Cannot disconnect product ready signal from loading installer window"));
    }
    RegisterQmlTypes();
    connect(installer.get(), &IInstaller::installationCompleted, this,
            &InstallExecutorGUI::onInstallActionCompleted, Qt::UniqueConnection);

    Core::LogInfo(QStringLiteral("Creating qml presenter..."));
    qmlLayer.reset();
    presenter = std::make_unique<UI::DataPresenter>(installer.get());
    qmlLayer = std::make_unique<UI::QmlLayer>(presenter.get());
    Core::LogInfo(QStringLiteral("Qml presenter is created."));

    EnsureQmlEngine();
    QQmlContext* context = qmlEngine->rootContext();
    context->setContextProperty(QStringLiteral("installerData"), qmlLayer.get());
    context->setContextProperty(QStringLiteral("mouseHelper"), &mouseHelper);
    context->setContextProperty(QStringLiteral("utilitiesHelper"), &utilitiesHelper);

    SetWindowSource(MainWindowUrl);
    presenter->SetUpdateForwardedParameters(parser->GetUpdateModeForwardedParameters());
    Q_EMIT windowSourceChanged();
}

void InstallExecutorGUI::RegisterQmlTypes()
{
    Core::LogInfo(QStringLiteral("Registering installer metatypes..."));
    qRegisterMetaType<Core::ReturnCode>("Core::ReturnCode");
    qRegisterMetaType<Core::InstallMode>("Core::InstallMode");
    qRegisterMetaType<PreRequisiteManager::ExecutedPrerequisites>(
        "PreRequisiteManager::ExecutedPrerequisites");
    qRegisterMetaType<DataModel::PreRequisiteSequence>("DataModel::PreRequisiteSequence");
    qRegisterMetaType<QList<Core::Version>>("QList<Core::Version>");

    const char* const module = "Bramo.InstallerEnums";
    const auto enumeration = [module](const QMetaObject& metaObject, const char* name, const char* owner) {
        qmlRegisterUncreatableMetaObject(
            metaObject, module, 1, 0, name,
            QStringLiteral("installer error: cannot instantiate BramoInstaller::%1 object")
                .arg(QLatin1String(owner)));
    };
    enumeration(UI::staticMetaObject, "InstallerPage", "InstallClient::UI");
    enumeration(UI::staticMetaObject, "PageState", "InstallClient::UI");
    enumeration(DataModel::staticMetaObject, "EclipseSource", "DataModel");
    enumeration(DataModel::staticMetaObject, "XCodeSource", "DataModel");
    enumeration(InstallClient::staticMetaObject, "UlvenorConsentStatus", "InstallClient");
    enumeration(InstallClient::staticMetaObject, "ProxyConfiguration", "InstallClient");
    enumeration(Core::staticMetaObject, "ReturnCode", "Core");
    enumeration(Core::staticMetaObject, "InstallMode", "Core");
    enumeration(InstallClient::staticMetaObject, "ExecutionStatus", "InstallClient");
    enumeration(InstallClient::staticMetaObject, "SetLocationStatus", "InstallClient");
    qRegisterMetaType<UI::InstallerPage>();
    qRegisterMetaType<UI::PageState>();
    qRegisterMetaType<DataModel::EclipseSource>();
    qRegisterMetaType<DataModel::XCodeSource>();
    qRegisterMetaType<UlvenorConsentStatus>();
    qRegisterMetaType<ProxyConfiguration>();
    qRegisterMetaType<ExecutionStatus>();
    qRegisterMetaType<SetLocationStatus>();
    Core::LogInfo(QStringLiteral("Installer metatypes registered."));
}

void InstallExecutorGUI::EnsureQmlEngine()
{
    if (qmlEngine) {
        return;
    }
    // The compiled QML is kept in the installer's own cache, which the self-removal takes with it, never in
    // the user's cache; the engine reads the setting once, when it compiles its first file.
    const QString qmlCache = installer ? installer->GetQmlCacheLocation() : QString();
    if (qmlCache.isEmpty()) {
        qputenv("QML_DISABLE_DISK_CACHE", "1");
    } else {
        qputenv("QML_DISK_CACHE_PATH", QFile::encodeName(qmlCache));
        Core::LogInfo(QStringLiteral("Compiled QML is kept in '%1'.").arg(qmlCache));
    }
    Core::LogInfo(QStringLiteral("Creating qml engine..."));
    qmlEngine = std::make_unique<QQmlApplicationEngine>();
    Core::LogInfo(QStringLiteral("Qml engine created."));
}

void InstallExecutorGUI::WaitForStatistics()
{
    if (!statisticsStarted) {
        Core::LogInfo(QStringLiteral("No statistics were sent by this run: nothing to wait for"));
        return;
    }
    if (statisticsFinished) {
        return;
    }
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, [&loop] {
        Core::LogInfo(QStringLiteral("Statistics wait timeout expired"));
        loop.quit();
    });
    connect(installer.get(), &IInstaller::StatisticsSendingFinished, &loop, &QEventLoop::quit);
    timeout.start(statisticsWait);
    // The answer may have come between the end of the application's loop and this one.
    if (!statisticsFinished) {
        loop.exec();
    }
}

bool InstallExecutorGUI::IsProductSpecified() const
{
    return installer != nullptr && installer->HasActiveProduct();
}

bool InstallExecutorGUI::IsAfterLoadingPrerequisitesExists() const
{
    return presenter != nullptr && presenter->HasAfterLoadingPrerequisites();
}

void InstallExecutorGUI::SetWindowSource(const QString& source)
{
    if (source == windowSource) {
        return;
    }
    windowSource = source;
    Q_EMIT windowSourceChanged();
}

void InstallExecutorGUI::SetExitCode(Core::ReturnCode code)
{
    guiExitCode = static_cast<int>(code);
    Core::LogInfo(QStringLiteral("Setting installer exit code to %1 from GUI").arg(guiExitCode));
}

bool InstallExecutorGUI::AcquireUserActionLock(const QString& action)
{
    if (!userAction.isEmpty()) {
        Core::Log::Instance().WriteFormatted(
            Core::LogLevel::Warning, false,
            QStringLiteral("Cannot acquire user action lock for '{}': '{}' is still in progress."), action,
            userAction);
        return false;
    }
    userAction = action;
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("User action lock is acquired for '{}'"), action);
    return true;
}

void InstallExecutorGUI::ReleaseUserActionLock()
{
    if (userAction.isEmpty()) {
        return;
    }
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("User action lock is released for '{}'"), userAction);
    userAction.clear();
}

void InstallExecutorGUI::onInstallActionCompleted(ExecutionStatus status)
{
    const int value = static_cast<int>(status);
    if (value > static_cast<int>(ExecutionStatus::Cancel)) {
        Core::LogWarning(
            QStringLiteral("Sequence returned execution code %1. Not setting any exit code to executor.")
                .arg(value));
        return;
    }
    switch (status) {
    case ExecutionStatus::Success:
    case ExecutionStatus::SuccessWithFail:
        guiExitCode = 0;
        // The dashboard reloads the engine after a removal, which forgets the mode.
        removalSucceeded =
            removalSucceeded || (installer && installer->GetInstallMode() == Core::InstallMode::Remove);
        break;
    case ExecutionStatus::Cancel:
        guiExitCode = 2;
        break;
    default:
        guiExitCode = 1;
        break;
    }
    Core::LogInfo(QStringLiteral("Sequence returned execution code %1. Setting exit code %2 to executor.")
                      .arg(value)
                      .arg(guiExitCode));
    if (interrupted) {
        EndForInterrupt(guiExitCode);
    }
}

void InstallExecutorGUI::Interrupt(int signalNumber)
{
    if (interrupted) {
        Core::LogWarning(
            QStringLiteral(
                "<Installer> Signal %1 received again: the wizard ends once the running action has "
                "ended")
                .arg(signalNumber));
        return;
    }
    interrupted = true;
    Core::LogWarning(QStringLiteral("<Installer> The wizard is interrupted by signal %1").arg(signalNumber));
    // A condition that never ends would hold the thread that evaluates it, and the loading or the run that
    // waits for it, for good.
    Expression::ScriptEngine::InterruptAll();
    if (presenter && presenter->IsRunStarted()) {
        if (presenter->GetRollbackAvailable()) {
            // As Cancel and Yes do: what the run changed so far is rolled back, then the wizard ends.
            Core::LogInfo(QStringLiteral("<Installer> Rolling back the running installation"));
            presenter->StartRollback();
        } else {
            Core::LogInfo(
                QStringLiteral("<Installer> The running installation can no longer be rolled back: the "
                               "wizard ends when it has ended"));
        }
        return;
    }
    // The loading may wait for a download on a pool thread, which the application's end waits for in turn.
    installer->StopLoading();
    // Without a run the window's close ends with the code its page has set (cancel before a run, the
    // outcome after one, a failure on the failure page); before the window there is none yet.
    EndForInterrupt(presenter ? guiExitCode : static_cast<int>(Core::ReturnCode::Cancel));
}

void InstallExecutorGUI::EndForInterrupt(int code)
{
    interruptExitCode = code;
    Core::LogInfo(QStringLiteral("<Installer> The wizard ends for the interrupt with code %1").arg(code));
    if (presenter) {
        presenter->OnMainWindowClosing();
    } else {
        installer->StopProductUpdateCheck();
    }
    QCoreApplication::exit(0);
}

} // namespace BramoInstaller::InstallClient
