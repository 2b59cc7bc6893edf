#include "packagemanager/sequence/UnitStep.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/installunits/IUnitBuilder.h"
#include "packagemanager/installunits/InstallUnitFactory.h"
#include "packagemanager/sequence/UnitFailure.h"

namespace BramoInstaller::PackageManager::Sequence {

using InstallUnits::UnitOperation;

UnitStep::UnitStep(DataManager* data, const QString& name, UnitOperation operation,
                   const QString& ignoreMessage)
    : BaseSequenceStep(data, name), operation(operation), ignoreMessage(ignoreMessage)
{
}

void UnitStep::Execute()
{
    const auto manifest = data->GetUnifiedPackageManifest();
    if (!manifest) {
        return;
    }
    InstallUnits::UnitContext context(data, operation);
    QMap<QString, QString> parameters;
    try {
        context.ResolvePayloadFolder();
        builder = InstallUnits::InstallUnitFactory::FindBuilder(manifest->GetType());
        if (!builder) {
            Core::LogInfo(QStringLiteral("Package type '%1' has no install unit. Nothing to do.")
                              .arg(DataModel::ManifestTypeToString(manifest->GetType())));
            return;
        }
        unit = builder->Create(context, parameters);
    } catch (const InstallUnits::UnitStepEnded&) {
        return;
    }
    Call(operation, parameters, builder->IsGuarded(operation));
}

void UnitStep::Call(UnitOperation called, const QMap<QString, QString>& parameters, bool guarded)
{
    const auto invoke = [&] {
        switch (called) {
        case UnitOperation::Install:
            unit->Install(parameters);
            break;
        case UnitOperation::Repair:
            unit->Repair(parameters);
            break;
        case UnitOperation::Remove:
        case UnitOperation::Rollback:
            unit->Remove(parameters);
            break;
        }
    };
    if (!guarded) {
        invoke();
        return;
    }
    try {
        invoke();
    } catch (const Core::CoreException& failure) {
        if (data->IsIgnoreErrors()) {
            const QString line = called == UnitOperation::Rollback
                                     ? QStringLiteral("Fail to uninstall unit, ignore exception %1")
                                     : ignoreMessage;
            Core::LogError(line.arg(failure.GetMessage()));
            return;
        }
        if (called == UnitOperation::Rollback) {
            throw Core::CoreException(failure.GetMessage());
        }
        ThrowAsInstallUnitFailure(failure);
    }
}

} // namespace BramoInstaller::PackageManager::Sequence
