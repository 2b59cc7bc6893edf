#include "packagemanager/installunits/CupUnitBuilder.h"

#include "packagemanager/DataManager.h"
#include "packagemanager/installunits/CupInstallUnit.h"

namespace BramoInstaller::InstallUnits {

std::unique_ptr<IInstallUnit> CupUnitBuilder::Create(UnitContext& context, QMap<QString, QString>&) const
{
    context.SetPackageCacheVariable();
    const DataModel::Payload payload = context.FindPayload(
        {QStringLiteral("cup")}, QStringLiteral("Failed to find file with 'cup' extension in Payload."));
    const QString filePath =
        context.Resolve(payload.GetFileName(), QStringLiteral("Failed to resolve filePath: %1"));
    auto unit = std::make_unique<CupInstallUnit>(context.GetPayloadFolder(), filePath, payload.GetCheckSums(),
                                                 context.Data()->GetPackageVariables());
    if (context.GetOperation() == UnitOperation::Remove) {
        unit->SetRemovalBackup(context.Data()->GetRemovalBackup());
    }
    return unit;
}

void CupUnitBuilder::PrepareRollback(UnitContext&, IInstallUnit&, QMap<QString, QString>&) const {}

} // namespace BramoInstaller::InstallUnits
