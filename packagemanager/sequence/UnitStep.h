#pragma once

#include "packagemanager/installunits/IInstallUnit.h"
#include "packagemanager/installunits/UnitContext.h"
#include "packagemanager/sequence/BaseSequenceStep.h"

#include <memory>

namespace BramoInstaller::InstallUnits {
class IUnitBuilder;
}

namespace BramoInstaller::PackageManager::Sequence {

/// The shared body of the install, remove and repair steps of the install unit: it picks the unit by the
/// package's type, lets the type's builder make it, keeps it, and calls the step's operation on it.
/// Failures of a guarded call become the install-unit classes, or, when the run ignores errors, are logged
/// and the step succeeds.
class UnitStep : public BaseSequenceStep
{
public:
    void Execute() override;

protected:
    /// ignoreMessage: the error line of a failure swallowed under ignore-errors, %1 the failure's message.
    UnitStep(DataManager* data, const QString& name, InstallUnits::UnitOperation operation,
             const QString& ignoreMessage);

    /// Calls the operation on the unit, guarded or not.
    void Call(InstallUnits::UnitOperation operation, const QMap<QString, QString>& parameters, bool guarded);

    std::unique_ptr<InstallUnits::IInstallUnit> unit;
    const InstallUnits::IUnitBuilder* builder = nullptr;

private:
    InstallUnits::UnitOperation operation;
    QString ignoreMessage;
};

} // namespace BramoInstaller::PackageManager::Sequence
