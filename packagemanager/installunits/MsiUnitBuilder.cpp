/*
 * Turns the manifest's MSI data into a MsiInstallUnit and the properties for its call. Create
 * finds the package payload, resolves its name and the properties of the operation, then connects
 * the unit to the run data for restarts. PrepareRollback makes no unit: it only replaces the
 * parameters with the remove properties, for the unit already used by the install. The payload
 * folder must have been resolved in the context before Create, which only reads it.
 */
#include "packagemanager/installunits/MsiUnitBuilder.h"

#include "core/manifest/UnifiedPackageManifest.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/installunits/MsiInstallUnit.h"

namespace BramoInstaller::InstallUnits {

namespace {

// Works on its own copy of the map, so the manifest's properties keep their variables. Only values
// are resolved, never the property names; the first value that cannot be resolved leaves through
// the context's Fail.
QMap<QString, QString> ResolveProperties(UnitContext& context, QMap<QString, QString> properties,
                                         const QString& message)
{
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        it.value() = context.Resolve(it.value(), message);
    }
    return properties;
}

// Shared by Create for a removal and by PrepareRollback, so an ordinary removal and an undo run
// with the same properties.
QMap<QString, QString> RemoveProperties(UnitContext& context)
{
    return ResolveProperties(context, context.Data()->GetUnifiedPackageManifest()->GetMsiRemoveProperties(),
                             QStringLiteral("Failed to resolve MSI remove property: %1"));
}

} // namespace

std::unique_ptr<IInstallUnit> MsiUnitBuilder::Create(UnitContext& context,
                                                     QMap<QString, QString>& parameters) const
{
    const auto manifest = context.Data()->GetUnifiedPackageManifest();
    // Has to precede the first use of manifest: FindPayload fails without returning when the
    // manifest is null.
    const DataModel::Payload payload = context.FindPayload(
        {QStringLiteral("msi")}, QStringLiteral("Failed to find file with 'msi' extension in Payload."));
    const QString productCode = manifest->GetMsiInfo().GetProductCode();
    const QString fileName =
        context.Resolve(payload.GetFileName(), QStringLiteral("Failed to resolve filePath: %1"));
    switch (context.GetOperation()) {
    case UnitOperation::Install:
        parameters = ResolveProperties(context, manifest->GetMsiInstallProperties(),
                                       QStringLiteral("Failed to resolve MSI install property: %1"));
        break;
    case UnitOperation::Remove:
        parameters = RemoveProperties(context);
        break;
    // Repair reads no properties and a rollback gets them from PrepareRollback, so the caller's
    // map is left as it is.
    case UnitOperation::Repair:
    case UnitOperation::Rollback:
        break;
    }
    auto unit = std::make_unique<MsiInstallUnit>(context.GetPayloadFolder(), fileName,
                                                 manifest->GetPayloads(), productCode);
    // The lambda captures the DataManager pointer and not the context, so the unit may outlive the
    // context. The run data must still exist whenever an operation is called.
    PackageManager::DataManager* data = context.Data();
    unit->SetRebootHandler([data] { data->SetRebootRequired(true); });
    return unit;
}

void MsiUnitBuilder::PrepareRollback(UnitContext& context, IInstallUnit&,
                                     QMap<QString, QString>& parameters) const
{
    parameters = RemoveProperties(context);
}

bool MsiUnitBuilder::IsGuarded(UnitOperation operation) const
{
    // For Install and Remove this is false, so their exceptions pass through the step unchanged.
    return operation == UnitOperation::Repair || operation == UnitOperation::Rollback;
}

} // namespace BramoInstaller::InstallUnits
