#pragma once

#include "core/instances/PackageManagerInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace BramoInstaller::Core::Utils {

/// The instances found in an installer cache folder: the default instance "" (when the folder exists)
/// and one named instance per folder below its "instances" folder, sorted by name.
class LocationInstances
{
public:
    explicit LocationInstances(const QDir& installerCacheFolder);
    virtual ~LocationInstances();

    /// "<installer cache folder>/instances".
    QDir GetInstancesDirectory() const;
    /// Makes one PackageManagerInstance per id, all on the same default locations; replaces earlier ones.
    void InitPackageManagerInstances(const QDir& cacheFolder, const QFileInfo& cacheDatabaseFile);
    /// Visits the named instances in order, then the default instance.
    void ForEachInstance(const std::function<void(BaseInstance*)>& visit) const;

    QStringList GetIds() const { return ids; }

private:
    QStringList ids;
    QList<std::shared_ptr<PackageManagerInstance>> instances;
    std::shared_ptr<PackageManagerInstance> defaultInstance;
    QDir installerCacheFolder;
};

} // namespace BramoInstaller::Core::Utils
