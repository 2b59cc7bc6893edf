/*
 * Runs the owned steps in order and sorts their failures into three outcomes: go on, go on but
 * fail at the end, or stop and undo. Execute records the type and message of a failure while it
 * loops and raises them through ThrowByType only after the loop and any rollback are over.
 * RollbackFrom swallows what the steps throw, so the recorded error is the one the caller sees.
 */
#include "core/sequence/ExecutionSequence.h"

#include "core/exception/ThrowByType.h"
#include "core/log/Log.h"

#include <exception>

namespace BramoInstaller::Core::Sequence {

void ExecutionSequence::AddStep(std::unique_ptr<ISequenceStep> step)
{
    steps.push_back(std::move(step));
}

void ExecutionSequence::Execute()
{
    LogInfo(QStringLiteral("Begin execution sequence"));
    ExceptionType recordedType = 0;
    QString recordedMessage;
    bool rollback = false;
    bool failure = false;

    // Declared outside the loop because a break leaves it on the step that stopped the run, and
    // RollbackFrom starts there.
    size_t i = 0;
    for (; i < steps.size(); ++i) {
        ISequenceStep& step = *steps[i];
        bool failed = false;
        bool foreign = false;
        try {
            const QString name = step.GetName();
            LogInfo(QStringLiteral("Executing step %1: %2").arg(i).arg(name));
            step.Execute();
            LogInfo(QStringLiteral("Succesfully finished execution of step %1: %2").arg(i).arg(name));
        } catch (const CoreException& e) {
            LogError(QStringLiteral("Execution of step %1 failed with error: %2").arg(i).arg(e.GetMessage()));
            recordedType = e.GetType();
            recordedMessage = e.GetMessage();
            failed = true;
        } catch (const std::exception& e) {
            recordedMessage = QString::fromUtf8(e.what());
            foreign = true;
        } catch (...) {
            recordedMessage = QStringLiteral("Unknown exception");
            foreign = true;
        }
        // The step's own two questions are not asked here: an exception of unknown kind forces the
        // rollback.
        if (foreign) {
            LogError(
                QStringLiteral("Execution of step %1 failed with error: %2").arg(i).arg(recordedMessage));
            recordedType = 0;
            rollback = true;
            LogInfo(QStringLiteral("Rollback is required."));
            break;
        }
        if (!failed) {
            continue;
        }
        // Rollback takes precedence: IsFailureReported is not consulted once the step wants its
        // work undone.
        if (step.IsRollbackRequired()) {
            LogInfo(QStringLiteral("Rollback is required."));
            rollback = true;
            break;
        }
        if (step.IsFailureReported()) {
            failure = true;
            LogInfo(
                QStringLiteral("Rollback is not required, but the whole sequence will be reported as failed. "
                               "Continue steps execution."));
        } else {
            LogInfo(QStringLiteral("Rollback is not required. Continue steps execution."));
        }
    }
    LogInfo(QStringLiteral("End execution sequence"));

    if (rollback) {
        RollbackFrom(i);
        ThrowByType(recordedType, recordedMessage);
    }
    if (failure) {
        LogError(QStringLiteral("Sequence execution failed by %1 . rollbackRequired == true")
                     .arg(recordedMessage));
        ThrowByType(recordedType, recordedMessage);
    }
}

void ExecutionSequence::RollbackFrom(size_t failedIndex)
{
    LogInfo(QStringLiteral("Steps execution failed. Begin rollback sequence."));
    // The decrement sits in the condition because j is unsigned. With failedIndex 2 the body sees
    // 2, 1 and 0, and the next test fails on 0 before a wrapped index could be used.
    for (size_t j = failedIndex + 1; j-- > 0;) {
        // Guarded step by step, so one failing Rollback does not keep the earlier steps from being
        // undone.
        try {
            ISequenceStep& step = *steps[j];
            LogInfo(QStringLiteral("Rolling back step %1: %2.").arg(j).arg(step.GetName()));
            step.Rollback();
        } catch (...) {
            LogError(
                QStringLiteral("Unknown exception occurred during rolling back of step %1. Continue to the "
                               "next rollback step.")
                    .arg(j));
        }
    }
    LogInfo(QStringLiteral("End of rollback sequence."));
}

} // namespace BramoInstaller::Core::Sequence
