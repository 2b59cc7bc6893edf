#pragma once

#include "packagemanager/installunits/IUnitBuilder.h"

namespace BramoInstaller::InstallUnits {

/// Makes the archive unit of a zip or tgz package: the first payload ending in "zip" or "tgz" (either, for
/// both package types), extracted into "InstallDir", its file list in the package's folder of the unified
/// package cache, one list per installation folder.
class ArchiveUnitBuilder : public IUnitBuilder
{
public:
    std::unique_ptr<IInstallUnit> Create(UnitContext& context,
                                         QMap<QString, QString>& parameters) const override;
    void PrepareRollback(UnitContext& context, IInstallUnit& unit,
                         QMap<QString, QString>& parameters) const override;

    /// "FILE_LIST_CACHE" -> the installation folder's list in the package's cache folder (a remove reads
    /// the older shared "filelist.cache" when the folder has none); empty without a cache folder.
    static void AddFileList(const UnitContext& context, QMap<QString, QString>& parameters);
};

} // namespace BramoInstaller::InstallUnits
