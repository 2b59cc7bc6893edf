#pragma once

#include "core/manifest/CheckSum.h"
#include "packagemanager/installunits/IInstallUnit.h"

#include <QList>

#include <memory>

namespace BramoInstaller::PackageManager {
class RemovalBackup;
}

namespace BramoInstaller::InstallUnits {

/// Installs a zip or tgz archive by extracting it into the installation folder, and records every path
/// it extracted in a list file, so that a removal in a later run deletes exactly those paths.
///
/// Parameters: "INSTALLDIR" (destination; overrides the folder given at construction when not empty) and
/// "FILE_LIST_CACHE" (full path of the list file, needed by every operation).
class ArchiveInstallUnit : public IInstallUnit
{
public:
    ArchiveInstallUnit(const QString& archivePath, const QList<DataModel::CheckSum>& checksums,
                       const QString& installFolder);
    ~ArchiveInstallUnit() override;

    /// The archive was checked already and opens, as it was checked, under this name (see
    /// VerifiedPayloadFiles); the unit then reads it from there without checking it again. Without it the
    /// unit checks the archive itself and extracts through the file it checked.
    void SetVerifiedSource(const QString& path);
    /// Remove sets the files and the list aside in the backup (owned by the caller, who keeps it alive
    /// while the unit is used) instead of deleting them; null deletes them.
    void SetRemovalBackup(PackageManager::RemovalBackup* backup);

    /// Throws ArgumentException without destination or list file, DataIntegrityViolationException for a
    /// missing or damaged archive, IO::IOException when the archive cannot be extracted (nothing of it is
    /// left behind) or the list cannot be written.
    void Install(const QMap<QString, QString>& parameters) override;
    /// Extracts the archive again over the installed files and rewrites the list.
    void Repair(const QMap<QString, QString>& parameters) override;
    /// Deletes the listed paths, the folders the extraction left empty (never above the installation
    /// folder's parent) and the list file. A missing list is a warning: there is nothing to delete.
    void Remove(const QMap<QString, QString>& parameters) override;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace BramoInstaller::InstallUnits
