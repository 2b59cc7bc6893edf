#pragma once

#include "installer/frontend/InstallExecutorGUI.h"
#include "tests/installer/frontend/FakeInstaller.h"

#include <QImage>
#include <QStringList>

#include <functional>

class QQuickItem;
class QQuickWindow;

namespace BramoInstaller::TestSupport {

/// The GUI executor over the stand-in engine, with a short statistics wait.
class WizardExecutor : public InstallClient::InstallExecutorGUI
{
public:
    using Configure = std::function<void(InstallClient::FakeInstaller&)>;

    WizardExecutor(std::unique_ptr<Parser> parser, Configure configure);
    InstallClient::FakeInstaller* Engine() const { return engine; }

protected:
    std::unique_ptr<InstallClient::IInstaller> CreateEngine(const QString& manifestPath) override;

private:
    Configure configure;
    InstallClient::FakeInstaller* engine = nullptr;
};

/// The GUI executor over the real engine, which reads the installer manifest at the path given (the
/// shipped installer's, in place of one beside the test program).
class RealEngineExecutor : public InstallClient::InstallExecutorGUI
{
public:
    RealEngineExecutor(std::unique_ptr<Parser> parser, const QString& installerManifest);
    InstallClient::IInstaller* Engine() const { return engine; }

protected:
    std::unique_ptr<InstallClient::IInstaller> CreateEngine(const QString& manifestPath) override;

private:
    QString installerManifest;
    InstallClient::IInstaller* engine = nullptr;
};

struct WizardOutcome
{
    int exitCode = -1;
    /// What QML warned about while the wizard ran: each is a fault.
    QStringList qmlWarnings;
    bool scenarioRan = false;
};

/// Runs the installer's window on an Xvfb display over the stand-in engine with the command line
/// (the program name is added). Once the main window shows its first page, scenario runs inside the event
/// loop; it ends the run by closing the window. A run still going after a minute is ended and fails.
WizardOutcome RunWizard(const QStringList& arguments, const WizardExecutor::Configure& configure,
                        const std::function<void(WizardExecutor&, QQuickWindow&)>& scenario);

/// RunWizard over the real engine in this process, with the environment as it stands (a machine's system
/// root and folders). A test that needs the application object earlier (for a loopback server) makes it
/// itself on a display of its own; the window then shows there.
WizardOutcome RunRealWizard(const QStringList& arguments, const QString& installerManifest,
                            const std::function<void(RealEngineExecutor&, QQuickWindow&)>& scenario);

/// RunWizard over a package folder that cannot be loaded: the window ends on the failure page.
WizardOutcome
RunWizardOverMissingPackage(const std::function<void(WizardExecutor&, QQuickWindow&)>& scenario);

/// The main window, once it is visible.
QQuickWindow* FindMainWindow();
QQuickItem* FindItem(QQuickWindow& window, const QString& objectName);
/// The item of that object name exists and is visible.
bool ItemVisible(QQuickWindow& window, const QString& objectName);
/// The first item at or below item (depth first, visual children) that wanted accepts.
QQuickItem* FindItemWhere(QQuickItem* item, const std::function<bool(QQuickItem*)>& wanted);
/// The first visible item whose "text" property reads that, popups included: a text, a button.
QQuickItem* FindItemWithText(QQuickWindow& window, const QString& text);
/// The file the main window's content loader shows.
QString ContentSource(QQuickWindow& window);
/// The window as drawn, saved as <name>.png in the screenshot folder.
QImage SaveScreenshot(QQuickWindow& window, const QString& name);
/// Every accessible name in the window's accessibility tree.
QStringList AccessibleNamesOf(QQuickWindow& window);
/// Presses the first control of that accessible name through the accessibility tree; false when none.
bool PressAccessible(QQuickWindow& window, const QString& name);
/// A key pressed and released on the window, as typed.
void PressKey(QQuickWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// Each (Latin-1) character of the text typed on the window.
void TypeText(QQuickWindow& window, const QString& text);
/// A left click at the middle of the item.
void ClickItem(QQuickWindow& window, QQuickItem& item);

/// A product "Studio" 5.0 being installed, consent given on the maker's network, with three top-level
/// components: compiler ("Compiler"), debugger ("Debugger") and runtime ("Runtime Libraries").
void ThreeComponents(InstallClient::FakeInstaller& engine);
/// The studio's three components chosen, and a run that goes on until the test plays its signals.
void HeldRun(InstallClient::FakeInstaller& engine);
/// The studio's three components with that licence text, saved from the file at licenceFile.
WizardExecutor::Configure LicensedStudio(const QString& eulaText, const QString& licenceFile);

/// Waits for the content loader to show that file of qrc:/qml/, ready and drawn (see WaitForPageReady).
bool WaitForContent(QQuickWindow& window, const QString& file);
/// Waits until the content loader holds its page (Loader.Ready) and, while the window is shown, the window
/// has drawn a frame after that, so the page's bindings and layout have settled.
bool WaitForPageReady(QQuickWindow& window);
/// On the welcome page, a click on the licence box, until Continue is enabled.
bool AcceptLicence(QQuickWindow& window);
/// The first object below the window whose QML type name starts with typeName (a popup, say).
QObject* PopupNamed(QQuickWindow& window, const char* typeName);
bool PopupVisible(QQuickWindow& window, const char* typeName);
/// The stand-in engine's recorded calls in one line, for failure messages.
QString Calls(const InstallClient::FakeInstaller* engine);
/// The scenario ran and QML warned about nothing.
void ExpectNoQmlWarnings(const WizardOutcome& outcome);

/// Closes the window without confirmation when the scenario ends, also after a failed assertion.
struct CloseAtEnd
{
    QQuickWindow& window;
    ~CloseAtEnd();
};

} // namespace BramoInstaller::TestSupport
