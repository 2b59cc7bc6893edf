#include "packagemanager/sequence/UnitRemoveStep.h"

namespace BramoInstaller::PackageManager::Sequence {

UnitRemoveStep::UnitRemoveStep(DataManager* data, const QString& name)
    : UnitStep(data, name, InstallUnits::UnitOperation::Remove,
               QStringLiteral("Fail to uninstall unit, ignore exception %1"))
{
}

void UnitRemoveStep::Rollback()
{
    LogNoSpecificRollback();
}

} // namespace BramoInstaller::PackageManager::Sequence
