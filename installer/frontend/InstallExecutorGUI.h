#pragma once

#include "core/types/CoreEnums.h"
#include "installer/engine/InstallerEnums.h"
#include "installer/frontend/InstallExecutor.h"
#include "installer/frontend/MouseHelper.h"
#include "installer/frontend/UtilitiesHelper.h"

#include <QImage>
#include <QString>

#include <future>
#include <memory>
#include <vector>

class QQmlApplicationEngine;

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::Platform {
class TerminationSignals;
}

namespace BramoInstaller::InstallClient {

namespace UI {
class DataPresenter;
class QmlLayer;
} // namespace UI

/// The installer as a Qt Quick wizard. It owns the QGuiApplication, the QML engine, the data presenter and
/// its QML facade, and shows itself to QML as "installerExecutor": the URL the window loader shows (a
/// splash screen while the installer cache and the product load, then the main window), the start-up
/// flags the first page depends on, a lock that lets one wizard action run at a time, and the exit code
/// QML may set. After the event loop it waits for the usage statistics (at most 7 s) before Execute
/// returns the exit code. Lives on the Qt main thread.
class InstallExecutorGUI : public InstallExecutor
{
    Q_OBJECT
    Q_PROPERTY(QString Splashscreen READ GetSplashscreen CONSTANT)
    Q_PROPERTY(int SplashscreenScaleFactor READ GetSplashscreenScaleFactor CONSTANT)
    Q_PROPERTY(bool IsProductSpecified READ IsProductSpecified CONSTANT)
    Q_PROPERTY(bool IsPackageValid READ IsPackageValid CONSTANT)
    Q_PROPERTY(bool IsConnectionLost READ IsConnectionLost CONSTANT)
    Q_PROPERTY(bool IsAfterLoadingPrerequisitesExists READ IsAfterLoadingPrerequisitesExists CONSTANT)
    Q_PROPERTY(QString WindowSource READ GetWindowSource WRITE SetWindowSource NOTIFY windowSourceChanged)

public:
    /// Makes the QGuiApplication over argc and argv, unless the process has an application object
    /// already; throws CoreException when that one is not a QGuiApplication.
    InstallExecutorGUI(std::unique_ptr<Parser> parser, int argc, char** argv);
    ~InstallExecutorGUI() override;

    int Execute() override;

    /// Qt Quick draws with the software scene graph; the factory asks for it when accelerated graphics
    /// are not available.
    static void SetSoftwareSceneGraph();
    /// The installer's types and enumerations as QML sees them (module "Bramo.InstallerEnums" 1.0).
    static void RegisterQmlTypes();

    QString GetSplashscreen() const { return splashScreen; }
    int GetSplashscreenScaleFactor() const { return splashScaleFactor; }
    bool IsProductSpecified() const;
    bool IsPackageValid() const { return packageValid; }
    /// The product could not be loaded because its server could not be reached: the window opens on the
    /// proxy page, whose retry loads it again.
    bool IsConnectionLost() const { return connectionLost; }
    bool IsAfterLoadingPrerequisitesExists() const;
    QString GetWindowSource() const { return windowSource; }
    void SetWindowSource(const QString& source);

    Q_INVOKABLE void SetExitCode(BramoInstaller::Core::ReturnCode code);
    /// False, with a warning naming both, while another action holds the lock. An empty name is
    /// granted without taking the lock.
    Q_INVOKABLE bool AcquireUserActionLock(const QString& action);
    Q_INVOKABLE void ReleaseUserActionLock();

    /// The exit code Execute returns after a clean event loop.
    int GetGuiExitCode() const { return guiExitCode; }

Q_SIGNALS:
    void windowSourceChanged();

private Q_SLOTS:
    void LoadMainWindow();
    void LoadProductUnifiedPackagesComplete(bool packageValid);
    void onInstallActionCompleted(BramoInstaller::InstallClient::ExecutionStatus status);
    void FinishLoadingInstaller();
    void InstallationLocationProcessed(BramoInstaller::InstallClient::SetLocationStatus status,
                                       QString previousValue, QString requestedValue,
                                       QString restrictedSymbolsMessage,
                                       BramoInstaller::MetaVariables::MetaVariablesManager* metaVariables);
    /// SIGINT, SIGTERM or SIGHUP: the wizard ends as after Cancel and Yes, with the cancel code. A running
    /// installation rolls back first and the wizard ends once the engine reports its end, with the code of
    /// that end (a run past its last rollback ends as it ends); without one it ends at once, as its close
    /// would.
    void Interrupt(int signalNumber);

private:
    /// Ends the event loop with the code, as the window's close does: the update check stops and the
    /// statistics go. QML no longer changes the code.
    void EndForInterrupt(int code);
    /// The `components` and `install-dir` options applied to the loaded product; true when the window can
    /// open now, false when the run ended on a refusal or waits for the engine's answer on the folder.
    bool ApplyCommandLineChoices();
    /// False after the refusal, which ends the run.
    bool SelectCommandLineComponents();
    /// A refused command line ends the run with the code before any window of the wizard opens.
    void EndBeforeWindow(int code);
    /// The steps before the window loader; an exception there leads to the failure page.
    void PrepareProduct();
    void ChangeDownloadCache();
    void ChooseActiveProduct();
    void TakeSplashAndIcons();
    /// The built-in window icon becomes the application's, once its images are decoded; later calls do
    /// nothing.
    void SetBuiltInWindowIcon();
    void LoadInstallerAndProduct();
    /// Creates the QML engine on first need.
    void EnsureQmlEngine();
    /// Runs after a failure while preparing: the wizard opens on its failure page.
    void FailPreparation(const QString& message);
    void WaitForStatistics();

    /// The images of the built-in window icon, decoded on a thread of their own while the engine starts.
    std::future<std::vector<QImage>> builtInIconImages;
    QString splashScreen;
    int splashScaleFactor = 100;
    UI::MouseHelper mouseHelper;
    UI::UtilitiesHelper utilitiesHelper;
    std::unique_ptr<QQmlApplicationEngine> qmlEngine;
    QString windowSource;
    QString userAction;
    std::unique_ptr<UI::DataPresenter> presenter;
    std::unique_ptr<UI::QmlLayer> qmlLayer;
    int guiExitCode = 1;
    bool connectionLost = false;
    std::unique_ptr<Platform::TerminationSignals> terminationSignals;
    bool interrupted = false;
    // The code an interrupt ends the wizard with; -1 while none has.
    int interruptExitCode = -1;
};

} // namespace BramoInstaller::InstallClient
