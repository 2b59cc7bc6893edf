#pragma once

#include <QMainWindow>
#include <QPoint>

class QStackedWidget;

namespace BramoInstaller::Bootstrapper {
class Bootstrapper;
}

namespace BramoInstaller::Bootstrapper::UI {

class ConnectionErrorDialog;
class CriticalErrorPage;
class CriticalPrerequisitePage;
class ExitConfirmationDialog;
class InitializationErrorWidget;
class ProgressPage;
class ProxySetupPage;
class ScaleRecord;
class WelcomePage;

/// The bootstrapper's frameless, fixed-size window: a stack of the wizard pages, moved between by the
/// controller's signals, with the exit and connection dialogs. It decides the exit state that the run
/// flow returns: 1 until the installation succeeded (0), failed (1) or the user left (2).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(ScaleRecord* style, const QString& title, Bootstrapper& controller, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Applies the style metrics again (after the style sheet is installed).
    void UpdateLayout();
    int GetExitState() const { return exitState; }

    QStackedWidget* GetPages() const { return pages; }
    WelcomePage* GetWelcomePage() const { return welcomePage; }
    ProxySetupPage* GetProxyPage() const { return proxyPage; }
    CriticalPrerequisitePage* GetPrerequisitePage() const { return prerequisitePage; }
    ProgressPage* GetProgressPage() const { return progressPage; }
    CriticalErrorPage* GetErrorPage() const { return errorPage; }
    ExitConfirmationDialog* GetExitDialog() const { return exitDialog; }
    ConnectionErrorDialog* GetConnectionDialog() const { return connectionDialog; }
    InitializationErrorWidget* GetInitializationError() const { return initializationError; }

public Q_SLOTS:
    /// SIGINT, SIGTERM or SIGHUP: the setup ends as after Cancel and Yes, with the cancel state: running
    /// steps roll back first (a run that can no longer be rolled back ends when it has finished, without the
    /// installer); a run that had failed already just closes.
    void Interrupt(int signalNumber);

Q_SIGNALS:
    void exitKeyPressed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private Q_SLOTS:
    void onAbort();

private:
    void CreatePages();
    void ConnectController();
    void OnInstallationStarted();
    void OnConnectionStatus(bool ok);
    void FitToPages();

    QStackedWidget* pages = nullptr;
    WelcomePage* welcomePage = nullptr;
    CriticalPrerequisitePage* prerequisitePage = nullptr;
    ProgressPage* progressPage = nullptr;
    CriticalErrorPage* errorPage = nullptr;
    ProxySetupPage* proxyPage = nullptr;
    ExitConfirmationDialog* exitDialog = nullptr;
    ConnectionErrorDialog* connectionDialog = nullptr;
    InitializationErrorWidget* initializationError = nullptr;
    QPoint dragOrigin;
    bool dragging = false;
    bool initializationFailed = false;
    /// The initialization panel says why the data did not load, which takes the pages' width.
    bool initializationReason = false;
    int exitState = 1;
    ScaleRecord* style;
    Bootstrapper& controller;
    /// False while a step without rollback runs: then the setup cannot be left.
    bool rollbackAvailable = true;
    bool installationStarted = false;
    /// A signal asked the setup to end: whatever ends the steps closes the window with the cancel state.
    bool interrupted = false;
    /// The steps have all succeeded and the window is closing to start the installer.
    bool stepsSucceeded = false;
};

} // namespace BramoInstaller::Bootstrapper::UI
