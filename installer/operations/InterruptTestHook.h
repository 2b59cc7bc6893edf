#pragma once

#include <QString>

namespace BramoInstaller::InstallClient {

/// A test's way to interrupt a run at an exact moment. With the environment variable
/// BRAMO_TEST_INTERRUPT_AT naming a step ("after:install", "during:complete", or "after:install@2" for the
/// second time that step comes), the process sends itself SIGINT when the run reaches it. Reached on
/// another thread than the front end's, the step waits until the front end has answered the interrupt
/// (bounded, so a lost signal delays the run and holds nothing), so the interrupt finds the run exactly
/// there. Without the variable every call returns at once.
class InterruptTestHook
{
public:
    /// The run reaches the step.
    static void Reach(const QString& step);
    /// The front end has answered an interrupt: a step that waits for it goes on.
    static void Answered();
};

} // namespace BramoInstaller::InstallClient
