/*
 * Drives a console run as a chain of signal handlers inside one event loop. Run connects the
 * bootstrapper's results and the termination signals, starts the requirements check and blocks;
 * met requirements lead to Execute, whose ending signal leads to the closing texts. The endings
 * meet in Finish, which stores the exit code and stops the loop. The flags stepsRunning and
 * interrupted decide whether a signal ends the run at once or cancels the steps, and which code is
 * left.
 */
#include "bootstrapper/ui/CommandLineController.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/StepFailureText.h"
#include "core/console/ConsoleWriter.h"
#include "core/log/Log.h"
#include "core/platform/TerminationSignals.h"
#include "core/types/CoreEnums.h"

#include <QCoreApplication>

namespace BramoInstaller::Bootstrapper::UI {

using Core::Utils::PrintToConsole;
using Core::Utils::PrintTranslatedToConsole;
using Strings = BootstrapperStrings;

namespace {

constexpr int interruptedExitCode = static_cast<int>(Core::ReturnCode::Cancel);

} // namespace

CommandLineController::CommandLineController(Bootstrapper& bootstrapper, QObject* parent)
    : QObject(parent), bootstrapper(bootstrapper)
{
}

CommandLineController::~CommandLineController() = default;

int CommandLineController::Run()
{
    // Queued: the check below runs before the event loop, its result is handled inside it.
    connect(&bootstrapper, &Bootstrapper::requirementsNotMet, this,
            &CommandLineController::abortWithRequirementsNotMet, Qt::QueuedConnection);
    connect(&bootstrapper, &Bootstrapper::requirementsMet, this,
            &CommandLineController::continueWithRequirementsMet, Qt::QueuedConnection);
    // A good connection needs no reaction here: in this flow the steps start from requirementsMet
    // alone.
    connect(
        &bootstrapper, &Bootstrapper::connectionStatusUpdated, this,
        [this](bool ok) {
            if (!ok) {
                abortWithConnectionError();
            }
        },
        Qt::DirectConnection);

    // Without it Ctrl-C would end the process in the middle of a download, leaving the download and the
    // installer lock behind.
    terminationSignals = std::make_unique<Platform::TerminationSignals>();
    connect(terminationSignals.get(), &Platform::TerminationSignals::Received, this,
            &CommandLineController::Interrupt);

    Core::LogInfo(QStringLiteral("CommandLineController - Starting command line flow"));
    PrintTranslatedToConsole(Strings::CliMessageCheckingRequirements, true);
    Core::LogInfo(QStringLiteral("Bootstrapper - Starting requirements check"));
    bootstrapper.CheckPreRequisites();

    const int loop = QCoreApplication::exec();
    // Finish stops the loop with 0 even when the setup failed, so another value means that
    // something else ended the loop and the stored exit code does not describe the run.
    if (loop == 0) {
        return 0;
    }
    Core::LogWarning(
        QStringLiteral("CommandLineController - Command line flow returned error code: %1.").arg(loop));
    return 1;
}

void CommandLineController::continueWithRequirementsMet()
{
    Core::LogInfo(QStringLiteral("CommandLineController - Requirements check succeeded. Starting Execute()"));
    // The endings are connected before Execute is called, so one that is emitted while Execute is
    // still running is not lost.
    connect(&bootstrapper, &Bootstrapper::installationSucceeded, this,
            &CommandLineController::continueWithInstallationSuccess);
    connect(&bootstrapper, &Bootstrapper::installationFailed, this,
            &CommandLineController::continueWithInstallationError);
    connect(&bootstrapper, &Bootstrapper::installationCancelled, this,
            &CommandLineController::continueWithInstallationError);
    PrintTranslatedToConsole(Strings::CliMessageStepSuccessful, true);
    PrintTranslatedToConsole(Strings::CliMessageWaitWhilePreparing, true);
    // Set before Execute, so that a signal arriving from here on cancels the steps instead of
    // ending the loop under them.
    stepsRunning = true;
    bootstrapper.Execute();
}

void CommandLineController::continueWithInstallationSuccess()
{
    Core::LogInfo(QStringLiteral("CommandLineController - Execution succeeded."));
    PrintTranslatedToConsole(Strings::CliMessageStepSuccessful, true);
    if (interrupted) {
        // The cancel came when nothing could be rolled back any more: the setup is done, but the run
        // that was interrupted does not go on to the installer.
        Finish(interruptedExitCode);
        return;
    }
    PrintTranslatedToConsole(Strings::CliMessageInstallerWillLaunch, true);
    Finish(0);
}

// Serves both failure and cancellation. The failure record may be empty, in which case the general
// texts and the support address are printed without a reason.
void CommandLineController::continueWithInstallationError()
{
    Core::LogError(QStringLiteral("CommandLineController - Execution failed."));
    PrintTranslatedToConsole(Strings::CliMessageStepFailed, true);
    const StepFailure failure = bootstrapper.GetStepsController().GetFailure();
    if (!failure.IsEmpty()) {
        for (const QString& line : DescribeStepFailure(failure).split(QLatin1Char('\n'))) {
            PrintToConsole(line, true);
        }
    }
    PrintTranslatedToConsole(Strings::CliMessageUnableToSetUp, true);
    PrintToConsole(bootstrapper.GetSupportUrl(), true);
    // A cancel that no signal caused counts as a plain failure and leaves 1; after a signal the
    // cancel code tells the caller that the run was interrupted.
    Finish(interrupted ? interruptedExitCode : 1);
}

void CommandLineController::abortWithRequirementsNotMet()
{
    Core::LogError(QStringLiteral("CommandLineController - Requirements check failed, exiting."));
    Abort(Strings::CliMessageRequirementsNotMet);
}

void CommandLineController::abortWithConnectionError()
{
    Core::LogError(QStringLiteral("CommandLineController - Connection error, exiting."));
    Abort(Strings::CliMessageConnectionError);
}

// Shared ending of the two abort slots: the general failure text, the cause named by key, then
// title and description of each failed prerequisite. With an empty list the loop prints nothing
// and the cause stands alone.
void CommandLineController::Abort(const char* key)
{
    PrintTranslatedToConsole(Strings::CliMessageStepFailed, true);
    PrintTranslatedToConsole(key, true);
    for (const auto& [title, description] : bootstrapper.GetFailedPreRequisites()) {
        PrintToConsole(title + QLatin1Char('\n') + description, true);
    }
    Finish(1);
}

void CommandLineController::Interrupt(int signalNumber)
{
    // The flag is never cleared, so a second Ctrl-C is logged but does not call Cancel again while
    // the rollback is under way.
    if (interrupted) {
        Core::LogWarning(
            QStringLiteral("CommandLineController - Signal %1 received again: the run ends once its rollback "
                           "has ended")
                .arg(signalNumber));
        return;
    }
    interrupted = true;
    Core::LogWarning(
        QStringLiteral("CommandLineController - The run is interrupted by signal %1").arg(signalNumber));
    // Finish is not called on this path: the loop has to keep running for the rollback, and the
    // ending signal that follows the cancel finishes the run.
    if (stepsRunning) {
        PrintToConsole(QStringLiteral("Interrupted: rolling back the setup."), true);
        bootstrapper.Cancel();
        return;
    }
    PrintToConsole(QStringLiteral("Interrupted: the setup ends before anything was changed."), true);
    Finish(interruptedExitCode);
}

// Needs terminationSignals to exist, which holds because Run creates it before it starts the
// check.
void CommandLineController::Finish(int code)
{
    exitCode = code;
    // Each ending runs once: the flow is over, later signals of the controller no longer reach this one.
    disconnect(&bootstrapper, nullptr, this, nullptr);
    disconnect(terminationSignals.get(), nullptr, this, nullptr);
    // The loop gets 0 whatever code holds. For an interrupted run, exitCode is the cancel code
    // while Run returns 0, and RunCliMode then picks up the stored code.
    QCoreApplication::exit(0);
}

} // namespace BramoInstaller::Bootstrapper::UI
