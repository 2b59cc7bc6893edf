#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Refuses the install before anything is written when a location the package fills cannot be named,
/// has no existing folder, cannot be written, or lies on a volume without room for everything the
/// package puts there.
class InstallPathsVerificationStep : public BaseSequenceStep
{
public:
    InstallPathsVerificationStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
