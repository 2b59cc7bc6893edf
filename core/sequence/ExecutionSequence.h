#pragma once

#include "core/sequence/IExecutionSequence.h"

#include <vector>

namespace BramoInstaller::Core::Sequence {

/// Runs its steps in the order added. A failed step that asks for rollback stops the run: it and every
/// step before it are rolled back in reverse order, then the failure is raised again as its own class.
/// A failure that only asks to be reported fails the run at its end. A step that throws something outside
/// the exception family is treated as a failure of type 0 that requires rollback, so no half-applied run
/// stays behind.
class ExecutionSequence : public IExecutionSequence
{
public:
    ExecutionSequence() = default;

    void Execute() override;
    void AddStep(std::unique_ptr<ISequenceStep> step) override;

private:
    void RollbackFrom(size_t failedIndex);

    std::vector<std::unique_ptr<ISequenceStep>> steps;
};

} // namespace BramoInstaller::Core::Sequence
