#pragma once

#include "bootstrapper/steps/StepFailure.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <memory>

namespace BramoInstaller::Bootstrapper {

class Step;

/// Runs the bootstrapper's steps one after the other. When a step reports an error, or the user cancels,
/// the steps are rolled back in reverse order, from the current step down to the first. It keeps no
/// counters: MainProgressChanged carries +share when a step finishes and -share when a finished step is
/// rolled back; StepProgressChanged passes each step's inner progress on unchanged.
class StepsController : public QObject
{
    Q_OBJECT

public:
    StepsController();
    ~StepsController() override;

    /// Connects the step and appends it.
    void AddStep(std::shared_ptr<Step> step);
    int GetStepCount() const { return static_cast<int>(steps.size()); }
    /// The step whose error started the rollback of the last run (or, in a rollback the user started, the
    /// first one that failed); empty when no step failed.
    StepFailure GetFailure() const { return failure; }

Q_SIGNALS:
    void StepProgressChanged(qulonglong value);
    void MainProgressChanged(int percent);
    void Completed();
    void Error();
    void Cancelled();
    void RollbackUnavailable();

public Q_SLOTS:
    void Execute();
    void Pause();
    void Continue();
    void Cancel();
    void ErrorHandler();

private:
    void ForwardRun();
    void RollbackRun();
    void StartRollback();
    void OnStepFinished();
    /// Advances past the current step, which has finished, and runs the next one.
    void MoveOnFrom(Step* step);
    /// A result that reaches the rollback from the step being rolled back; answers whether it moved the
    /// rollback on.
    bool TakeLateResult(Step* step);
    /// Keeps the failing step's account for GetFailure; the sender, or the current step when there is
    /// none.
    void RecordFailure(const Step* step);
    void OnStepRolledBack();
    /// A result from a step other than the current one, which is logged and ignored.
    bool IsStaleResult(const Step* step, const char* result) const;
    bool HasCurrentStep() const;
    /// "<name>:<unit name>" of the step at the current position.
    QString CurrentStepText() const;

    QList<std::shared_ptr<Step>> steps;
    /// -1 before the first step, steps.size() past the last.
    int current = 0;
    bool error = false;
    bool rollbackStarted = false;
    /// The step being rolled back still worked when it was interrupted: the result its work delivers
    /// afterwards is the first, and its rollback has yet to undo that work.
    bool interruptedWhileWorking = false;
    /// The steps whose share is in the main progress of this run.
    QSet<const Step*> counted;
    StepFailure failure;
};

} // namespace BramoInstaller::Bootstrapper
