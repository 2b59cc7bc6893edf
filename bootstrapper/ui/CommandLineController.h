#pragma once

#include <QObject>

namespace BramoInstaller::Bootstrapper {
class Bootstrapper;
}

namespace BramoInstaller::Bootstrapper::UI {

/// Drives a console run of the bootstrapper: prerequisites, then the steps, with their texts on the
/// console; leaves the exit code (0 when the steps succeeded, 1 on any failure or cancel).
class CommandLineController : public QObject
{
    Q_OBJECT

public:
    /// `bootstrapper` (not owned) outlives the controller.
    CommandLineController(Bootstrapper& bootstrapper, QObject* parent);

    /// Runs the event loop until the flow ends: 0 when the loop ended normally, else 1.
    int Run();
    int GetExitCode() const { return exitCode; }

private Q_SLOTS:
    void abortWithRequirementsNotMet();
    void abortWithConnectionError();
    void continueWithRequirementsMet();
    void continueWithInstallationSuccess();
    void continueWithInstallationError();

private:
    void Abort(const char* key);
    void Finish(int code);

    Bootstrapper& bootstrapper;
    int exitCode = 0;
};

} // namespace BramoInstaller::Bootstrapper::UI
