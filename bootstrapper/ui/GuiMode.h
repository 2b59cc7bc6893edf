#pragma once

class QCoreApplication;

namespace BramoInstaller::Bootstrapper {

class Bootstrapper;

/// The window branch of the run flow: 0 when the wizard succeeded, 1 when it failed, 2 when it was
/// cancelled.
int RunGuiMode(QCoreApplication* application, Bootstrapper& bootstrapper);

} // namespace BramoInstaller::Bootstrapper
