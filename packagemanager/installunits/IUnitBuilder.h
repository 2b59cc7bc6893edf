#pragma once

#include "packagemanager/installunits/IInstallUnit.h"
#include "packagemanager/installunits/UnitContext.h"

#include <memory>

namespace BramoInstaller::InstallUnits {

/// How the install-unit steps make one kind of install unit from a unified package and call it. A builder
/// resolves the unit's inputs through the context; a resolution failure goes to UnitContext::Fail.
class IUnitBuilder
{
public:
    virtual ~IUnitBuilder() = default;

    /// Makes the unit for the context's operation (Install, Remove or Repair) and fills the parameter map
    /// of that operation's call.
    virtual std::unique_ptr<IInstallUnit> Create(UnitContext& context,
                                                 QMap<QString, QString>& parameters) const = 0;

    /// Readies the Remove call that undoes a failed install on the unit that Install was called on. The
    /// context's operation is Rollback, so its Fail throws CoreException.
    virtual void PrepareRollback(UnitContext& context, IInstallUnit& unit,
                                 QMap<QString, QString>& parameters) const = 0;

    /// Whether the step converts the failures of the unit call for the operation to the install-unit
    /// family (and honours ignore-errors for them); an unguarded call's exception passes through unchanged.
    virtual bool IsGuarded(UnitOperation operation) const
    {
        (void)operation;
        return true;
    }
};

} // namespace BramoInstaller::InstallUnits
