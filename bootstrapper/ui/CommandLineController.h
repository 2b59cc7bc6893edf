#pragma once

#include <QObject>

#include <memory>

namespace BramoInstaller::Bootstrapper {
class Bootstrapper;
}

namespace BramoInstaller::Platform {
class TerminationSignals;
}

namespace BramoInstaller::Bootstrapper::UI {

/// Drives a console run of the bootstrapper: prerequisites, then the steps, with their texts on the
/// console; leaves the exit code (0 when the steps succeeded, 1 on any failure or cancel, 2 when SIGINT,
/// SIGTERM or SIGHUP interrupted the run).
class CommandLineController : public QObject
{
    Q_OBJECT

public:
    /// `bootstrapper` (not owned) outlives the controller.
    CommandLineController(Bootstrapper& bootstrapper, QObject* parent);
    ~CommandLineController() override;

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
    /// SIGINT, SIGTERM or SIGHUP: running steps are rolled back as a cancel does, and the run ends with the
    /// cancel code; before the steps it ends at once.
    void Interrupt(int signalNumber);

    Bootstrapper& bootstrapper;
    int exitCode = 0;
    std::unique_ptr<Platform::TerminationSignals> terminationSignals;
    bool stepsRunning = false;
    bool interrupted = false;
};

} // namespace BramoInstaller::Bootstrapper::UI
