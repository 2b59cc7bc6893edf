#pragma once

#include "packagemanager/sequence/UnitStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Removes the package's install unit. Its work cannot be undone: the rollback only logs.
class UnitRemoveStep : public UnitStep
{
public:
    UnitRemoveStep(DataManager* data, const QString& name);

    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
