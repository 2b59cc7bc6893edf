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

/// The main window, once it is visible.
QQuickWindow* FindMainWindow();
QQuickItem* FindItem(QQuickWindow& window, const QString& objectName);
/// The file the main window's content loader shows.
QString ContentSource(QQuickWindow& window);
/// The window as drawn, saved as <name>.png in the screenshot folder.
QImage SaveScreenshot(QQuickWindow& window, const QString& name);
/// Every accessible name in the window's accessibility tree.
QStringList AccessibleNamesOf(QQuickWindow& window);
/// Presses the first control of that accessible name through the accessibility tree; false when none.
bool PressAccessible(QQuickWindow& window, const QString& name);
/// A key pressed and released on the window, as typed.
void PressKey(QQuickWindow& window, Qt::Key key);
/// A left click at the middle of the item.
void ClickItem(QQuickWindow& window, QQuickItem& item);

} // namespace BramoInstaller::TestSupport
