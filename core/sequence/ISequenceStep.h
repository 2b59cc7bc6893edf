#pragma once

#include <QString>

namespace BramoInstaller::Core::Sequence {

/// One step of an execution sequence. Execute reports failure by throwing a CoreException; the two
/// questions are asked only after a failure, to decide whether to roll back or to fail the whole run.
class ISequenceStep
{
public:
    virtual void Execute() = 0;
    virtual void Rollback() = 0;
    virtual QString GetName() = 0;
    virtual bool IsRollbackRequired() = 0;
    virtual bool IsFailureReported() = 0;
    virtual ~ISequenceStep() = default;
};

} // namespace BramoInstaller::Core::Sequence
