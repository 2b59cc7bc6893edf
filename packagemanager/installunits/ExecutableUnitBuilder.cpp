#include "packagemanager/installunits/ExecutableUnitBuilder.h"

#include "core/manifest/UnifiedPackageManifest.h"
#include "core/utils/InstallCertificate.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/installunits/ExecutableInstallUnit.h"

namespace BramoInstaller::InstallUnits {

namespace {

struct ResolvedRun
{
    QString fileName;
    QStringList parameters;
};

// The program and arguments of one operation, resolved; their certificates are imported on the way.
ResolvedRun Resolve(UnitContext& context, const DataModel::ExecuteParameters& execute)
{
    ResolvedRun run;
    run.fileName = context.Resolve(execute.GetFileName(), QStringLiteral("Failed to resolve filePath: %1"));
    run.parameters = context.ResolveList(execute.GetParameters(),
                                         QStringLiteral("Failed to resolve installParameters: %1"));
    const QStringList certificates = execute.GetCertificateFileNames();
    if (!certificates.isEmpty()) {
        const auto manifest = context.Data()->GetUnifiedPackageManifest();
        Core::Utils::InstallCertificate(certificates, manifest->GetPayloads(),
                                        context.Data()->GetPackageVariables().get(), QString());
    }
    return run;
}

DataModel::ExecuteParameters ParametersOf(const DataModel::UnifiedPackageManifest& manifest,
                                          UnitOperation operation)
{
    switch (operation) {
    case UnitOperation::Install:
        return manifest.GetInstallParameters();
    case UnitOperation::Repair:
        return manifest.GetRepairParameters();
    case UnitOperation::Remove:
    case UnitOperation::Rollback:
        break;
    }
    return manifest.GetRemoveParameters();
}

} // namespace

std::unique_ptr<IInstallUnit> ExecutableUnitBuilder::Create(UnitContext& context,
                                                            QMap<QString, QString>&) const
{
    const auto manifest = context.Data()->GetUnifiedPackageManifest();
    const ResolvedRun run = Resolve(context, ParametersOf(*manifest, context.GetOperation()));
    return std::make_unique<ExecutableInstallUnit>(context.GetPayloadFolder(), run.fileName,
                                                   manifest->GetPayloads(), run.parameters,
                                                   manifest->GetExitCodes());
}

void ExecutableUnitBuilder::PrepareRollback(UnitContext& context, IInstallUnit& unit,
                                            QMap<QString, QString>&) const
{
    const auto manifest = context.Data()->GetUnifiedPackageManifest();
    const ResolvedRun run = Resolve(context, manifest->GetRemoveParameters());
    auto& executable = static_cast<ExecutableInstallUnit&>(unit);
    executable.SetFileName(run.fileName);
    executable.SetParameters(run.parameters);
}

} // namespace BramoInstaller::InstallUnits
