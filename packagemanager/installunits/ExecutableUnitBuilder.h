#pragma once

#include "packagemanager/installunits/IUnitBuilder.h"

namespace BramoInstaller::InstallUnits {

/// Makes the unit of a package with its own installer program (type exe) from the execute parameters of
/// the operation (install, remove or repair), installing their certificate files first.
class ExecutableUnitBuilder : public IUnitBuilder
{
public:
    std::unique_ptr<IInstallUnit> Create(UnitContext& context,
                                         QMap<QString, QString>& parameters) const override;
    /// Gives the unit that installed the remove parameters.
    void PrepareRollback(UnitContext& context, IInstallUnit& unit,
                         QMap<QString, QString>& parameters) const override;
};

} // namespace BramoInstaller::InstallUnits
