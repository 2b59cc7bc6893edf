/*
 * Builds the unit that extracts a zip or tgz payload and tells it where the list of its extracted
 * paths is kept. Create and PrepareRollback both get that name from AddFileList, which derives it
 * from the package cache folder and the installation folder and hands it over as a parameter.
 */
#include "packagemanager/installunits/ArchiveUnitBuilder.h"

#include "core/constants/NameConstants.h"
#include "core/utils/PathUtils.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/installunits/ArchiveInstallUnit.h"
#include "packagemanager/installunits/ExtractedFileList.h"

#include <QFileInfo>

namespace BramoInstaller::InstallUnits {

std::unique_ptr<IInstallUnit> ArchiveUnitBuilder::Create(UnitContext& context,
                                                         QMap<QString, QString>& parameters) const
{
    // Has to come first, as AddFileList below reads this variable to find the list's folder.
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
    // When this path is empty, the unit checks the archive against its checksums itself.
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
    if (cache.isEmpty()) {
        parameters.insert(QStringLiteral("FILE_LIST_CACHE"), QString());
        return;
    }
    QString list =
        Core::Utils::CombinePaths(cache, ExtractedFileList::FileNameFor(context.Data()->GetInstallDir()));
    // A package installed before each folder kept its own list has the one list of its first folder.
    const QString shared = Core::Utils::CombinePaths(cache, Core::Constants::FileListCacheName);
    // Only a removal falls back, and only when the folder's own list is missing and the shared one
    // exists. Install and repair write the list, so they keep the folder's own name. With neither
    // file present that name stays too.
    if (context.GetOperation() == UnitOperation::Remove && !QFileInfo::exists(list) &&
        QFileInfo::exists(shared)) {
        list = shared;
    }
    parameters.insert(QStringLiteral("FILE_LIST_CACHE"), list);
}

} // namespace BramoInstaller::InstallUnits
