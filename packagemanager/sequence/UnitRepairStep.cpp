#include "packagemanager/sequence/UnitRepairStep.h"

namespace BramoInstaller::PackageManager::Sequence {

UnitRepairStep::UnitRepairStep(DataManager* data, const QString& name)
    : UnitStep(data, name, InstallUnits::UnitOperation::Repair,
               QStringLiteral("Fail to repair unit, ignore exception %1"))
{
}

void UnitRepairStep::Rollback()
{
    LogNoSpecificRollback();
}

} // namespace BramoInstaller::PackageManager::Sequence
