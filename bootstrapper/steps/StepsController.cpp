#include "bootstrapper/steps/StepsController.h"

#include "bootstrapper/steps/Step.h"
#include "core/log/Log.h"
#include "core/platform/TestSignalHook.h"

namespace BramoInstaller::Bootstrapper {

namespace {

const QString Tag = QStringLiteral("<Bootstrapper> ");

void LogSeparator()
{
    Core::LogInfo(Tag + QString(59, QLatin1Char('-')));
}

} // namespace

StepsController::StepsController() = default;

StepsController::~StepsController() = default;

void StepsController::AddStep(std::shared_ptr<Step> step)
{
    // Queued: the next step never starts inside the emission of the previous one's Finish, so a step
    // that finishes inside its own Execute has returned before its successor starts.
    connect(step.get(), &Step::Finish, this, &StepsController::OnStepFinished, Qt::QueuedConnection);
    connect(step.get(), &Step::Cancel, this, &StepsController::OnStepRolledBack);
    connect(step.get(), &Step::Error, this, &StepsController::ErrorHandler);
    connect(step.get(), &Step::InnerProgressChanged, this, &StepsController::StepProgressChanged);
    steps.append(std::move(step));
}

bool StepsController::HasCurrentStep() const
{
    return current >= 0 && current < steps.size();
}

QString StepsController::CurrentStepText() const
{
    if (!HasCurrentStep()) {
        return QString();
    }
    const Step& step = *steps.at(current);
    return step.GetName() + QLatin1Char(':') + step.GetUnitName();
}

void StepsController::Execute()
{
    rollbackStarted = false;
    interruptedWhileWorking = false;
    error = false;
    counted.clear();
    failure = {};
    Core::LogInfo(QString());
    Core::LogInfo(Tag + QStringLiteral("INSTALLING IS STARTED"));
    LogSeparator();
    if (steps.isEmpty()) {
        Q_EMIT Completed();
        return;
    }
    current = 0;
    ForwardRun();
}

void StepsController::ForwardRun()
{
    if (current >= steps.size()) {
        LogSeparator();
        Core::LogInfo(Tag + QStringLiteral("INSTALLING IS FINISHED"));
        Platform::TestSignalHook::RaiseAt("bootstrapper-steps-ended");
        Q_EMIT Completed();
        return;
    }
    Core::LogInfo(Tag + QStringLiteral("Moving to step '%1' for executing").arg(CurrentStepText()));
    const std::shared_ptr<Step> step = steps.at(current);
    if (!step->RollbackAvailable()) {
        Q_EMIT RollbackUnavailable();
    }
    step->Start();
}

bool StepsController::IsStaleResult(const Step* step, const char* result) const
{
    if (step == nullptr || (HasCurrentStep() && steps.at(current).get() == step)) {
        return false;
    }
    // A step that the run or its rollback has left already: taking its result would move the position a
    // second time.
    Core::LogInfo(Tag +
                  QStringLiteral("Step '%1:%2' reported %3 while step '%4' is current: ignored")
                      .arg(step->GetName(), step->GetUnitName(), QLatin1String(result), CurrentStepText()));
    return true;
}

void StepsController::OnStepFinished()
{
    auto* step = qobject_cast<Step*>(sender());
    if (IsStaleResult(step, "its finish")) {
        return;
    }
    if (rollbackStarted) {
        if (HasCurrentStep() && steps.at(current).get() == step && !step->RollbackAvailable()) {
            // The cancel did not stop a step that cannot be rolled back (cleaning): the installation counts
            // as done, so the run goes on to its end.
            rollbackStarted = false;
            MoveOnFrom(step);
        } else {
            // Either a finish still queued when the rollback began (the step is rolled back instead of
            // left behind), or work that ended before the interrupt could stop it.
            TakeLateResult(step);
        }
        return;
    }
    MoveOnFrom(step);
}

void StepsController::MoveOnFrom(Step* step)
{
    if (step != nullptr) {
        counted.insert(step);
        Q_EMIT MainProgressChanged(step->GetShare());
    }
    Core::LogInfo(Tag + QStringLiteral("Step '%1' finished").arg(CurrentStepText()));
    Core::LogInfo(QString());
    ++current;
    ForwardRun();
}

bool StepsController::TakeLateResult(Step* step)
{
    if (!interruptedWhileWorking || !HasCurrentStep() || steps.at(current).get() != step) {
        return false;
    }
    // The step's work ended on its own after the interrupt; its rollback now undoes that work and ends
    // with the cancel that moves the rollback on, as for a step that had finished before.
    interruptedWhileWorking = false;
    Core::LogInfo(
        Tag +
        QStringLiteral("Step '%1' ended during its rollback, rolling it back again").arg(CurrentStepText()));
    step->Interrupt();
    return true;
}

void StepsController::ErrorHandler()
{
    if (IsStaleResult(qobject_cast<Step*>(sender()), "an error")) {
        return;
    }
    Core::LogInfo(Tag + QStringLiteral("Step '%1' received an error and will be started the rolled back")
                            .arg(CurrentStepText()));
    if (!error) {
        RecordFailure(qobject_cast<Step*>(sender()));
    }
    error = true;
    if (rollbackStarted) {
        // The rollback already runs; it now ends with Error instead of Cancelled. An error that ends the
        // work of the step being rolled back still leaves that work to undo.
        TakeLateResult(qobject_cast<Step*>(sender()));
        return;
    }
    rollbackStarted = true;
    Q_EMIT RollbackUnavailable();
    Core::LogInfo(Tag);
    Core::LogInfo(Tag + QStringLiteral("ROLLING BACK IS STARTED"));
    LogSeparator();
    StartRollback();
}

void StepsController::RecordFailure(const Step* step)
{
    if (step == nullptr && HasCurrentStep()) {
        step = steps.at(current).get();
    }
    if (step != nullptr) {
        failure = {step->GetName(), step->GetUnitName(), step->GetFailureText()};
    }
}

void StepsController::Cancel()
{
    if (rollbackStarted) {
        return;
    }
    rollbackStarted = true;
    Q_EMIT RollbackUnavailable();
    Core::LogInfo(Tag);
    if (!error) {
        Core::LogInfo(Tag + QStringLiteral("USER CANCELED INSTALLATION"));
    }
    Core::LogInfo(Tag + QStringLiteral("ROLLING BACK IS STARTED"));
    LogSeparator();
    StartRollback();
}

void StepsController::StartRollback()
{
    if (steps.isEmpty()) {
        return;
    }
    if (current >= steps.size()) {
        current = static_cast<int>(steps.size()) - 1;
    }
    RollbackRun();
}

void StepsController::RollbackRun()
{
    if (current < 0) {
        if (error) {
            Q_EMIT Error();
        } else {
            Q_EMIT Cancelled();
        }
        LogSeparator();
        Core::LogInfo(Tag + QStringLiteral("ROLLING BACK IS FINISHED"));
        return;
    }
    Core::LogInfo(Tag + QStringLiteral("Moving to step '%1' for rollback").arg(CurrentStepText()));
    const std::shared_ptr<Step> step = steps.at(current);
    interruptedWhileWorking = !step->IsResultDelivered();
    step->Interrupt();
}

void StepsController::OnStepRolledBack()
{
    auto* step = qobject_cast<Step*>(sender());
    if (IsStaleResult(step, "its cancel")) {
        return;
    }
    // Takes back the share the step added when it finished; a finish that never reached the progress
    // has nothing to take back.
    if (step != nullptr && step->IsSucceeded() && counted.remove(step)) {
        Q_EMIT MainProgressChanged(-step->GetShare());
    }
    Core::LogInfo(Tag + QStringLiteral("Rollback for step '%1' finished").arg(CurrentStepText()));
    Core::LogInfo(QString());
    --current;
    RollbackRun();
}

void StepsController::Pause()
{
    Core::LogInfo(Tag);
    Core::LogInfo(Tag + QStringLiteral("USER PAUSED INSTALLATION"));
    if (HasCurrentStep()) {
        steps.at(current)->Pause();
    }
}

void StepsController::Continue()
{
    Core::LogInfo(Tag);
    Core::LogInfo(Tag + QStringLiteral("USER CONTINUED INSTALLATION"));
    if (HasCurrentStep()) {
        steps.at(current)->Resume();
    }
}

} // namespace BramoInstaller::Bootstrapper
