#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Holds the place of a step whose work this version does not do yet: it keeps the step's name and
/// flags in the sequence, logs that there is nothing to do, and succeeds.
class PendingStep : public BaseSequenceStep
{
public:
    PendingStep(DataManager* data, const QString& name, bool rollbackRequired, bool failureReported);

    void Execute() override;
    void Rollback() override;
    bool IsRollbackRequired() override { return rollbackRequired; }
    bool IsFailureReported() override { return failureReported; }

private:
    bool rollbackRequired;
    bool failureReported;
};

} // namespace BramoInstaller::PackageManager::Sequence
