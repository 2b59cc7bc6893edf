#pragma once

#include "installer/filters/BaseFilter.h"

#include <QHash>
#include <QPair>
#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::InstallClient {

/// Gives every component its "InstallDir" and "ProductLockDirectory": the folder recorded in the cache
/// database when the component's directory id is in use there (the directory is then locked, and the lock
/// names the product installed in it), else the manifest's default folder, with the installation instance
/// appended for the root. Children that share their parent's directory id take the parent's folder and
/// lock. A component whose "InstallDir" is set already keeps it.
class LockInstallationDirectoryFilter : public BaseFilter
{
public:
    /// database and variables (the source of "InstanceId") are not owned and may be null.
    LockInstallationDirectoryFilter(ComponentGraph* graph, PackageManagerCommon::DB::CacheDatabase* database,
                                    MetaVariables::MetaVariablesManager* variables);

    void Execute() override;

private:
    void Place(ComponentNode* node, bool isRoot);
    bool LockFromDatabase(ComponentNode* node);
    void SetDefaultDirectory(ComponentNode* node, bool isRoot);

    PackageManagerCommon::DB::CacheDatabase* database;
    MetaVariables::MetaVariablesManager* variables;
    /// Directory id -> (folder recorded in the database, id of the product installed there).
    QHash<QString, QPair<QString, QString>> lockedDirectories;
};

} // namespace BramoInstaller::InstallClient
