#pragma once

#include "packagemanager/sequence/UnitStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Repairs the package's install unit. Its work cannot be undone: the rollback only logs.
class UnitRepairStep : public UnitStep
{
public:
    UnitRepairStep(DataManager* data, const QString& name);

    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
