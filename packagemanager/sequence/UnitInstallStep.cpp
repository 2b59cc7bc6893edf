#include "packagemanager/sequence/UnitInstallStep.h"

#include "core/log/Log.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/installunits/IUnitBuilder.h"

namespace BramoInstaller::PackageManager::Sequence {

using InstallUnits::UnitOperation;

UnitInstallStep::UnitInstallStep(DataManager* data, const QString& name)
    : UnitStep(data, name, UnitOperation::Install,
               QStringLiteral("Fail to install unit, ignore exception %1"))
{
}

void UnitInstallStep::Rollback()
{
    if (!unit || !builder) {
        Core::LogInfo(QStringLiteral("Install unit is not initialized, no rollback required."));
        return;
    }
    if (data->GetRealAction() != RealAction::Install) {
        return;
    }
    InstallUnits::UnitContext context(data, UnitOperation::Rollback);
    QMap<QString, QString> parameters;
    builder->PrepareRollback(context, *unit, parameters);
    Call(UnitOperation::Rollback, parameters, true);
}

} // namespace BramoInstaller::PackageManager::Sequence
