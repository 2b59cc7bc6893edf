#pragma once

#include "core/manifest/CheckSum.h"
#include "packagemanager/installunits/IInstallUnit.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManager {
class RemovalBackup;
}

namespace BramoInstaller::InstallUnits {

/// Installs, repairs and removes a unified package archive (type cup): one archive holding the package's
/// files and their signed list "filelist.json" (with "filelist.json.sig"). The list names each file, its
/// checksums and whether other packages share it, and maps the first folder of every entry to a real
/// folder; an entry that would land outside its mapped folder makes the package malformed. Only missing or
/// changed files are extracted, next to their targets, and then moved into place; a newer installed
/// version of a versioned file is kept. Shared files are reference-counted (see SharedFileCounters), so a
/// removal deletes one only when no other package still counts it, and never without administrator
/// rights. The signed list is also kept in the package's cache folder for removals without the archive.
class CupInstallUnit : public IInstallUnit
{
public:
    /// A relative filePath is taken below payloadFolder.
    CupInstallUnit(const QString& payloadFolder, const QString& filePath,
                   const QList<DataModel::CheckSum>& checksums,
                   std::shared_ptr<MetaVariables::MetaVariablesManager> variables);
    ~CupInstallUnit() override;

    /// Remove sets the files aside in the backup (owned by the caller, who keeps it alive while the unit
    /// is used) instead of deleting them; null deletes them.
    void SetRemovalBackup(PackageManager::RemovalBackup* backup);

    /// The parameters are not read.
    void Install(const QMap<QString, QString>& parameters) override;
    void Repair(const QMap<QString, QString>& parameters) override;
    void Remove(const QMap<QString, QString>& parameters) override;

private:
    enum class Mode
    {
        Install = 1,
        Repair = 3,
    };
    struct Move
    {
        QString target;
        bool shared;
    };

    void RunInstallation(Mode mode);
    void EnsureFileList();
    void LoadFileListManifest();
    bool LoadFileListFrom(const QString& folder, const QMap<QString, QString>& extracted,
                          const QStringList& caches);
    void CacheFileList(const QString& source, const QMap<QString, QString>& extracted,
                       const QStringList& caches);
    void PrepareTargetFolders();
    /// The target of an entry; throws MalformedPackageException when it leaves its mapped folder.
    QString MapFilePath(const QString& entryName, QString* mappedFolder = nullptr) const;
    void MoveIntoPlace(const QString& temporary, const Move& move, Mode mode);
    bool ShouldReplace(const QString& temporary, const QString& target, bool shared) const;
    void ReplaceFile(const QString& temporary, const QString& target);
    bool IsInSystemFolder(const QString& path) const;

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace BramoInstaller::InstallUnits
