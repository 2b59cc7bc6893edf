#pragma once

#include "packagemanager/installunits/IUnitBuilder.h"

namespace BramoInstaller::InstallUnits {

/// Makes the unit of a Windows Installer package (type msi): the first payload ending in "msi", the
/// manifest's product code, and the install or remove properties with their values resolved. Install and
/// remove failures pass through the step unconverted; a restart that an operation asks for is recorded in
/// the run data, so the run ends with the reboot-required class after its work is done and registered.
class MsiUnitBuilder : public IUnitBuilder
{
public:
    std::unique_ptr<IInstallUnit> Create(UnitContext& context,
                                         QMap<QString, QString>& parameters) const override;
    void PrepareRollback(UnitContext& context, IInstallUnit& unit,
                         QMap<QString, QString>& parameters) const override;
    bool IsGuarded(UnitOperation operation) const override;
};

} // namespace BramoInstaller::InstallUnits
