#include "packagemanager/installunits/ArchiveUnitBuilder.h"

#include "core/utils/PathUtils.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/installunits/ArchiveInstallUnit.h"

namespace BramoInstaller::InstallUnits {

std::unique_ptr<IInstallUnit> ArchiveUnitBuilder::Create(UnitContext& context,
                                                         QMap<QString, QString>& parameters) const
{
    context.SetPackageCacheVariable();
    const DataModel::Payload payload = context.FindPayload(
        {QStringLiteral("zip"), QStringLiteral("tgz")},
        QStringLiteral("Failed to initialize archive install unit (types 'zip', 'tgz')."));
    const QString fileName =
        context.Resolve(payload.GetFileName(), QStringLiteral("Failed to resolve filePath: %1"));
    const QString installFolder = context.Data()->GetInstallDir();
    const QString archivePath = Core::Utils::CombinePaths(context.GetPayloadFolder(), fileName);
    AddFileList(context, parameters);
    auto unit = std::make_unique<ArchiveInstallUnit>(archivePath, payload.GetCheckSums(), installFolder);
    unit->SetVerifiedSource(context.Data()->GetVerifiedPayloads().GetVerifiedPath(archivePath));
    if (context.GetOperation() == UnitOperation::Remove) {
        unit->SetRemovalBackup(context.Data()->GetRemovalBackup());
    }
    return unit;
}

void ArchiveUnitBuilder::PrepareRollback(UnitContext& context, IInstallUnit& unit,
                                         QMap<QString, QString>& parameters) const
{
    (void)unit;
    AddFileList(context, parameters);
}

void ArchiveUnitBuilder::AddFileList(const UnitContext& context, QMap<QString, QString>& parameters)
{
    const QString cache = context.GetPackageCacheVariable();
    // Without a cache folder the list would land in whatever the working folder is; the unit refuses an
    // empty name instead.
    parameters.insert(QStringLiteral("FILE_LIST_CACHE"),
                      cache.isEmpty() ? QString()
                                      : Core::Utils::CombinePaths(cache, QStringLiteral("filelist.cache")));
}

} // namespace BramoInstaller::InstallUnits
