#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Carries out the IDE actions that the runs of the installer session recorded. A failure is reported
/// at the end of the complete-session run instead of undoing anything, so the session's other deferred
/// work still runs.
class IDEIntegrationCompleteSessionStep : public BaseSequenceStep
{
public:
    IDEIntegrationCompleteSessionStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override;
    bool IsRollbackRequired() override { return false; }
    bool IsFailureReported() override { return true; }
};

} // namespace BramoInstaller::PackageManager::Sequence
