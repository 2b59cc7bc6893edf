#pragma once

#include "packagemanager/installunits/IUnitBuilder.h"

namespace BramoInstaller::InstallUnits {

/// Makes the unit of a unified package archive (type cup): the first payload ending in "cup", with the
/// package's folder in the unified package cache as the keeper of its signed file list.
class CupUnitBuilder : public IUnitBuilder
{
public:
    std::unique_ptr<IInstallUnit> Create(UnitContext& context,
                                         QMap<QString, QString>& parameters) const override;
    /// The unit that installed removes again with what it recorded; nothing to ready.
    void PrepareRollback(UnitContext& context, IInstallUnit& unit,
                         QMap<QString, QString>& parameters) const override;
};

} // namespace BramoInstaller::InstallUnits
