#pragma once

#include "core/instances/BaseInstance.h"
#include "core/instances/IPackageManagerCacheFolders.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::Core::Utils {

/// The package manager's view of an instance. The locations set are the default instance's; a named
/// instance keeps its database in "<database folder>/instances/<id>/<database file name>" and its package
/// cache beside the default one, in "<parent of the cache>/instances/<id>/<cache folder name>".
class PackageManagerInstance : public BaseInstance, public IPackageManagerCacheFolders
{
public:
    explicit PackageManagerInstance(const QString& instanceId);

    void SetCacheDatabaseFile(const QFileInfo& file) { cacheDatabaseFile = file; }
    /// Sets the package cache folder.
    void SetInstanceCacheFolder(const QDir& folder) { cacheFolder = folder; }

    /// Both empty for an id that IsUsableId refuses.
    QString GetCacheDatabasePath() const override;
    QString GetCacheFolder() const override;

private:
    QFileInfo cacheDatabaseFile;
    QDir cacheFolder{QString()};
};

} // namespace BramoInstaller::Core::Utils
