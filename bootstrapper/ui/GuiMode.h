#pragma once

#include <QStringList>

#include <memory>

class QApplication;
class QCoreApplication;
class QWidget;

namespace BramoInstaller::Bootstrapper {

class Bootstrapper;

namespace UI {
class MainWindow;
class ScaleRecord;
} // namespace UI

/// Builds the wizard window over the controller and shows it centred on the primary screen: the fonts
/// registered, the window icon set, the style sheet with its metrics installed, and the controller's
/// prerequisite and connection results connected to the start of the steps. The scale record receives
/// the screen's scale factor and must outlive the window.
std::unique_ptr<UI::MainWindow> ShowMainWindow(QApplication& application, Bootstrapper& bootstrapper,
                                               UI::ScaleRecord& scale);

/// The window branch of the run flow: shows the wizard window and runs the event loop; 0 when the
/// installation succeeded, 1 when it failed or never finished, 2 when the user left or cancelled it.
int RunGuiMode(QCoreApplication* application, Bootstrapper& bootstrapper);

/// The icon files that the bootstrapper manifest's display record names and that exist, with their
/// variables resolved.
QStringList ReadManifestIcons(Bootstrapper& bootstrapper);

/// The scale of the screen that shows the window, in percent; 100 when it cannot be told.
int GetWindowsScaleFactor(QWidget* window);

} // namespace BramoInstaller::Bootstrapper
