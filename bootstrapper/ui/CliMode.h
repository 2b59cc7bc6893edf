#pragma once

class QCoreApplication;

namespace BramoInstaller::Bootstrapper {

class Bootstrapper;

/// The console branch of the run flow: the prerequisites and the steps through a
/// UI::CommandLineController; 0 when the steps succeeded, 1 otherwise.
int RunCliMode(QCoreApplication* application, Bootstrapper& bootstrapper);

} // namespace BramoInstaller::Bootstrapper
