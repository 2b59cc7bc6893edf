#pragma once

#include "packagemanager/sequence/UnitStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Installs the package's install unit; its rollback removes what the same unit object installed, and
/// only when the run's real action is Install.
class UnitInstallStep : public UnitStep
{
public:
    UnitInstallStep(DataManager* data, const QString& name);

    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
